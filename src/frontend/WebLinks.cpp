/*
 * Maps each link to its key in the configuration file, checks the file's addresses and opens a
 * page on request. The data check throws on a fault, whereas the run-time path warns and returns,
 * so a menu keeps working without its links. openWebLink tests the address again before it hands
 * it to the system.
 */
#include "frontend/WebLinks.h"

#include "frontend/LinkDialog.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/system/SystemServices.h"

namespace colossal {
namespace {

const char* keyOf(WebLink link) {
    switch (link) {
        case WebLink::PrivacyPolicy:
            return "privacyPolicy";
        case WebLink::MoreGames:
            return "moreGames";
        case WebLink::GamePage:
            return "gamePage";
    }
    // Reached only by a value outside the enum; a new link needs a case above and a place in the
    // loop of checkWebLinks.
    return "";
}

}  // namespace

void checkWebLinks(const Json& doc, const std::string& file) {
    for (WebLink l : {WebLink::PrivacyPolicy, WebLink::MoreGames, WebLink::GamePage}) {
        const char* key = keyOf(l);
        // The presence test comes first, so a missing key is reported as a DataError before its
        // value is read.
        if (!doc.contains(key) || !doc[key].is_string())
            throw DataError(file + ": " + key + ": expected the address of a web page");
        if (!isWebAddress(doc[key].get<std::string>()))
            throw DataError(file + ": " + key + ": \"" + doc[key].get<std::string>() +
                            "\" is not an http:// or https:// address");
    }
}

std::string webLinkAddress(WebLink link) {
    Engine* engine = Engine::current();
    if (!engine) return "";
    const char* key = keyOf(link);
    try {
        const Json& doc = engine->library().document(kLinksFile);
        if (doc.contains(key) && doc[key].is_string()) return doc[key].get<std::string>();
        Log::warnOnce(std::string("links ") + key, std::string(kLinksFile) + ": no address for " + key);
    } catch (const DataError& e) {
        Log::warnOnce("links file", std::string("web links unavailable: ") + e.what());
    }
    return "";
}

bool openWebLink(WebLink link, bool needsNetwork) {
    Engine* engine = Engine::current();
    SystemServices* services = engine ? engine->services : nullptr;
    if (!services) return false;
    if (needsNetwork && !services->networkReachable()) return false;
    const std::string url = webLinkAddress(link);
    if (!isWebAddress(url)) {
        // An empty address gets no second warning here, since webLinkAddress already warns when
        // the file or the key is missing.
        if (!url.empty())
            Log::warnOnce(std::string("links open ") + keyOf(link),
                          std::string(keyOf(link)) + ": \"" + url + "\" is not a web address; not opened");
        return false;
    }
    if (services->openUrl(url)) return true;
    LinkDialog::offer(url);  // no browser: the address, for the player to copy
    return false;
}

}  // namespace colossal
