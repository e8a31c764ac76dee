#pragma once
// Browser: opens a page in the system's browser. OpenURL is what callers use: it accepts only http and
// https addresses without spaces or control characters (anything else is logged as an error and not
// opened, so content can never hand the system a command, a local file or another scheme), writes the
// line "OpenURL: <address>" and passes the address to the installed Browser.
//   LogBrowser        the default (headless): the log line is all.
//   RecordingBrowser  tests: keeps every address it was given.
//   the window driver installs one that hands the address to the system (SDL's URL opener).
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

class Browser {
public:
    virtual ~Browser() = default;
    virtual void Open(const std::string& url) = 0;

    static Browser& Current();
    // Returns the implementation it replaced.
    static std::unique_ptr<Browser> Install(std::unique_ptr<Browser> browser);
    // Whether `url` is an address OpenURL passes on.
    static bool IsWebAddress(const std::string& url);
};

void OpenURL(const std::string& url);

class LogBrowser final : public Browser {
public:
    void Open(const std::string&) override {}
};

class RecordingBrowser final : public Browser {
public:
    std::vector<std::string> opened;
    void Open(const std::string& url) override { opened.push_back(url); }
};

}  // namespace engine::services
