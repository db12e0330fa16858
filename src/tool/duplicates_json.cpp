// The duplicates a page holds as JSON (`rivo800-tool duplicates`).
#include "tool/duplicates_json.h"

#include <utility>

#include "channels/cp1252.h"

namespace rivo::tool {

nlohmann::ordered_json DuplicatesJson(const ListPage& page, const DuplicateFinding& finding) {
    nlohmann::ordered_json j;
    j["level"] = DuplicateLevelWord(finding.level);
    auto groups = nlohmann::ordered_json::array();
    for (const DuplicateGroup& group : finding.groups) {
        nlohmann::ordered_json g;
        g["rows"] = group.rows;
        g["kept"] = group.kept;
        g["reason"] = KeepReasonWord(group.reason);
        g["name"] = Cp1252ToUtf8(page.channelGrid.cell(group.kept, ch::Name));
        groups.push_back(std::move(g));
    }
    j["groups"] = std::move(groups);
    j["channels_to_remove"] = finding.removableCount();
    auto repeated = nlohmann::ordered_json::array();
    for (const RepeatedEntry& entry : FindRepeatedFavourites(page))
        repeated.push_back(
            {{"list", entry.list + 1}, {"channel", entry.channel}, {"count", entry.count}});
    j["repeated_favourites"] = std::move(repeated);
    return j;
}

}  // namespace rivo::tool
