#pragma once
// The web pages the menus open are configuration: data/config/links.json,
//   { "kind": "links", "privacyPolicy": "https://...", "moreGames": "https://...",
//     "gamePage": "https://..." }
// (the publisher's privacy policy, the publisher's developer page in the store, the game's store page).
// `colossal --check-data` checks that all three are http(s) addresses; an address that is not one is
// never opened.
#include <string>

#include "platform/core/Codec.h"

namespace colossal {

enum class WebLink { PrivacyPolicy, MoreGames, GamePage };

inline constexpr const char* kLinksFile = "config/links.json";

// The address configured for the link; empty (and a warning, once) when the file or the key is missing.
std::string webLinkAddress(WebLink link);

// Opens the link in the system browser when its address is http(s). With `needsNetwork` nothing happens
// while the network is unreachable. When the browser cannot be started, the scene's LinkDialog (if it
// has one) shows the address. False when nothing was opened (also without system services).
bool openWebLink(WebLink link, bool needsNetwork);

// The data check of a links file: throws DataError naming the file and the key at fault.
void checkWebLinks(const Json& doc, const std::string& file);

}  // namespace colossal
