/*
 * Passes the app's requests on to the page; quitting is sent once, and an offline browser outranks
 * the reachability that was set.
 */
#include "platform/web/web_app.h"

#include "platform/web/web_imports.h"

namespace web {

void WebApp::OpenURL(const std::string& url) { bp_open_url(url.data(), static_cast<uint32_t>(url.size())); }

void WebApp::Quit() {
    if (!quit_) bp_quit();
    quit_ = true;
}

engine::NetworkReachability WebApp::Reachability() const {
    return bp_online() ? reachability_ : engine::NetworkReachability::NotReachable;
}

}  // namespace web
