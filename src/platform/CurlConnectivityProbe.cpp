/*
 * Checks whether a URL answers, without blocking the caller. Send starts a request holding its own
 * curl handles, and each Poll moves the transfer on and returns nothing until the outcome is
 * known. From then on the stored answer is returned unchanged. Failures during set-up are stored
 * as false too, so they surface at the first Poll.
 */
#include "platform/CurlConnectivityProbe.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

namespace Rillway {

namespace {

void InitCurlOnce()
{
    // The static's initialiser runs once, at the first request, however many follow.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

// The body is not wanted; only whether it arrived.
std::size_t Discard(char* /*data*/, std::size_t size, std::size_t count, void* /*user*/) { return size * count; }

class CurlProbeRequest : public IProbeRequest {
public:
    CurlProbeRequest(const std::string& url, double timeoutSeconds)
    {
        InitCurlOnce();
        m_multi = curl_multi_init();
        m_easy = curl_easy_init();
        if (!m_multi || !m_easy) {
            m_answer = false;
            return;
        }
        // At least a millisecond: curl reads 0 as "never give up".
        double seconds = std::isfinite(timeoutSeconds) ? std::clamp(timeoutSeconds, 0.0, 3600.0) : 0.0;
        // A timeout of 0.0004 s rounds to 0 and is raised to 1 ms; a NaN or infinite one also ends
        // up as 1 ms.
        long timeoutMs = std::max(1L, std::lround(seconds * 1000));
        curl_easy_setopt(m_easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is itself the answer: a 302 is not followed and counts as success, being
        // below 400.
        curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(m_easy, CURLOPT_PROXY, "");
        // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
        // several threads.
        curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, Discard);
        curl_easy_setopt(m_easy, CURLOPT_USERAGENT, "Rillway");
        if (curl_multi_add_handle(m_multi, m_easy) != CURLM_OK)
            m_answer = false;
        else
            m_added = true;
    }

    ~CurlProbeRequest() override
    {
        // The easy handle must leave the multi handle before either is cleaned up.
        if (m_added)
            curl_multi_remove_handle(m_multi, m_easy);
        if (m_easy)
            curl_easy_cleanup(m_easy);
        if (m_multi)
            curl_multi_cleanup(m_multi);
    }
    CurlProbeRequest(const CurlProbeRequest&) = delete;
    CurlProbeRequest& operator=(const CurlProbeRequest&) = delete;

    std::optional<bool> Poll() override
    {
        // This also keeps the calls below from running on null handles, as the constructor has
        // then already stored false.
        if (m_answer)
            return m_answer;
        int running = 0;
        // Does only the work that is ready now, so the transfer advances only as often as Poll is
        // called.
        if (curl_multi_perform(m_multi, &running) != CURLM_OK) {
            m_answer = false;
            return m_answer;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            // Stays 0 when no response code was received, which the check below counts as failure.
            long status = 0;
            curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
            // An HTTP error status is an error of the request, as a failed transfer is.
            m_answer = message->data.result == CURLE_OK && status > 0 && status < 400;
        }
        return m_answer;
    }

private:
    CURLM* m_multi = nullptr;
    CURL* m_easy = nullptr;
    bool m_added = false;
    std::optional<bool> m_answer;
};

} // namespace

std::unique_ptr<IProbeRequest> CurlConnectivityProbe::Send(const std::string& url, double timeoutSeconds)
{
    return std::make_unique<CurlProbeRequest>(url, timeoutSeconds);
}

} // namespace Rillway
