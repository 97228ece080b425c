// Deleters for the GLib, cairo and librsvg objects the SVG art is drawn with,
// by the front end and by rillway-gen render, held in std::unique_ptr. Only the
// targets that link librsvg include this.
#pragma once

#include <cairo.h>
#include <glib.h>
#include <librsvg/rsvg.h>

namespace Rillway {

struct GErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};
struct RsvgHandleFree {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct CairoSurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct CairoPatternFree {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};

} // namespace Rillway
