/*
 * Looks up the components of one object and writes what they hold under named keys. Take writes
 * its keys even when a component is missing, with null as the value, so a reader can count on
 * finding them. Animator instead answers either the parameters and clips or a refusal. Both only
 * read the object.
 */
#include "app/driver/ObjectInspection.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/KeyFocus.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

#include <cmath>

namespace Rillway {

namespace {

// Scales and fills are sums of float steps; four decimals keep the figure stable.
double Rounded(float value) { return std::round(value * 10000.0) / 10000.0; }

} // namespace

nlohmann::ordered_json ObjectInspection::Take(const GameObject* object, const std::string& path)
{
    nlohmann::ordered_json out;
    out["inspect"] = path;
    out["exists"] = object != nullptr;
    out["shown"] = object && object->activeInHierarchy();
    const auto* text = object ? object->GetComponent<Text>() : nullptr;
    const auto* image = object ? object->GetComponent<Image>() : nullptr;
    const auto* button = object ? object->GetComponent<Button>() : nullptr;
    const auto* toggle = object ? object->GetComponent<Toggle>() : nullptr;
    // A default Json is null, so an object without a Text still gets the key.
    out["text"] = text ? Json(text->text) : Json();
    out["sprite"] = image ? Json(image->sprite) : Json();
    out["fill"] = image ? Json(Rounded(image->fillAmount)) : Json();
    out["interactable"] = button ? Json(button->interactable) : Json();
    out["on"] = toggle ? Json(toggle->isOn) : Json();
    out["scale"] = object ? Json::array({Rounded(object->localScale.x), Rounded(object->localScale.y),
                                         Rounded(object->localScale.z)})
                          : Json();
    // Starts as an array, so an object without children gives [] rather than null.
    Json children = Json::array();
    if (object)
        for (const auto& child : object->children())
            children.push_back(child->name());
    out["children"] = children;
    // Said only of the object the keyboard's focus is on.
    const Scene* scene = object ? object->SceneOf() : nullptr;
    const KeyFocus* focus = scene ? scene->FindObjectOfType<KeyFocus>() : nullptr;
    // With a null object the scene is null and so is focus, so a focus that rests on nothing is
    // not taken for a match.
    if (focus && focus->Focused() == object)
        out["focused"] = true;
    return out;
}

nlohmann::ordered_json ObjectInspection::Animator(const GameObject* object, const std::string& path)
{
    nlohmann::ordered_json out;
    out["animator"] = path;
    // Qualified because inside this method the plain name means ObjectInspection::Animator.
    const auto* animator = object ? object->GetComponent<Rillway::Animator>() : nullptr;
    if (!animator) {
        out["refused"] = object ? "no animator on " + path : "no object at " + path;
        return out;
    }
    // Made an object at once, so an animator with no parameters gives {} rather than null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [name, value] : animator->Parameters())
        parameters[name] = value;
    out["parameters"] = parameters;
    out["playing"] = animator->PlayingClips();
    return out;
}

} // namespace Rillway
