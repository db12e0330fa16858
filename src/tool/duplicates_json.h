// The duplicates of a page as `rivo800-tool duplicates` prints them.
#pragma once

#include <nlohmann/json.hpp>

#include "channels/list_page.h"
#include "editing/duplicates.h"

namespace rivo::tool {

// {"level", "groups": [{"rows", "kept", "reason", "name"}], "channels_to_remove",
//  "repeated_favourites": [{"list" (1..8), "channel", "count"}]}.
nlohmann::ordered_json DuplicatesJson(const ListPage& page, const DuplicateFinding& finding);

}  // namespace rivo::tool
