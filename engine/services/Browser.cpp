/*
 * Holds the current Browser in a slot that defaults to LogBrowser, and checks addresses before
 * they reach it. The check sits in OpenURL, so calling Open on the current browser bypasses it.
 */
#include "engine/services/Browser.h"

#include "engine/core/Debug.h"
#include "engine/services/Services.h"

namespace engine::services {
namespace {

ServiceSlot<Browser>& slot() {
    static ServiceSlot<Browser> s([] { return std::unique_ptr<Browser>(new LogBrowser()); });
    return s;
}

}  // namespace

Browser& Browser::Current() { return slot().Get(); }

std::unique_ptr<Browser> Browser::Install(std::unique_ptr<Browser> browser) {
    return slot().Install(std::move(browser));
}

bool Browser::IsWebAddress(const std::string& url) {
    const bool https = url.rfind("https://", 0) == 0, http = url.rfind("http://", 0) == 0;
    if (!https && !http) return false;
    if (url.size() <= (https ? 8u : 7u)) return false;
    // As unsigned char, UTF-8 bytes above 0x7F stay large instead of turning negative and passing
    // for control characters.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

void OpenURL(const std::string& url) {
    if (!Browser::IsWebAddress(url)) {
        Debug::LogErrorf("OpenURL: \"{}\" is not a web address (http or https); not opened", url);
        return;
    }
    Debug::Log("OpenURL: " + url);
    Browser::Current().Open(url);
}

}  // namespace engine::services
