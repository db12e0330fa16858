// The comparison of two lists as JSON: the counts, the passes, and one object per
// channel that changed (`rivo800-tool diff`).
#include "tool/compare_json.h"

#include <ostream>

#include "channels/cp1252.h"

namespace rivo::tool {

namespace {

using Json = nlohmann::ordered_json;

Json ListNumbers(std::uint8_t lists) {
    Json out = Json::array();
    for (int k = 0; k < fav::Lists; ++k)
        if ((lists >> k) & 1) out.push_back(k + 1);
    return out;
}

Json ChannelJson(const ListPage& oldPage, const ListPage& newPage, const ChannelDifference& d) {
    Json j;
    Json classes = Json::array();
    for (const ChangeClass c : kAllChangeClasses)
        if (d.has(c)) classes.push_back(ChangeClassWord(c));
    j["classes"] = classes;
    j["old_row"] = d.oldRow;
    j["new_row"] = d.newRow;
    // The name the channel has now; a removed one's old name.
    const std::string& name = d.newRow != 0 ? newPage.channelGrid.cell(d.newRow, ch::Name)
                                            : oldPage.channelGrid.cell(d.oldRow, ch::Name);
    j["name"] = Cp1252ToUtf8(name);
    const std::string& sid = d.newRow != 0 ? newPage.channelGrid.cell(d.newRow, ch::Sid)
                                           : oldPage.channelGrid.cell(d.oldRow, ch::Sid);
    j["sid"] = sid;
    j["pass"] = d.pass;
    j["uncertain"] = d.uncertain;
    if (d.has(ChangeClass::Renamed)) {
        j["old_name"] = Cp1252ToUtf8(oldPage.channelGrid.cell(d.oldRow, ch::Name));
        j["case_only"] = d.caseOnlyRename;
    }
    if (d.has(ChangeClass::Retuned)) {
        Json fields = Json::array();
        for (int f = 0; f < kTuningFields; ++f)
            if ((d.fields >> f) & 1) fields.push_back(TuningFieldWord(static_cast<TuningField>(f)));
        j["fields"] = fields;
    }
    if (d.has(ChangeClass::FavouritesChanged)) {
        j["old_lists"] = ListNumbers(d.oldLists);
        j["new_lists"] = ListNumbers(d.newLists);
    }
    return j;
}

}  // namespace

Json ComparisonJson(const ListPage& oldPage, const ListPage& newPage,
                    const ListComparison& comparison) {
    Json j;
    Json counts;
    for (const ChangeClass c : kAllChangeClasses) counts[ChangeClassWord(c)] = comparison.count(c);
    counts["unchanged"] = comparison.unchanged;
    j["counts"] = counts;
    j["passes"] = comparison.passCounts;
    Json channels = Json::array();
    for (const ChannelDifference& d : comparison.channels)
        if (d.classes != 0) channels.push_back(ChannelJson(oldPage, newPage, d));
    j["channels"] = channels;
    return j;
}

void WriteComparisonJson(const ListPage& oldPage, const ListPage& newPage,
                         const ListComparison& comparison, std::ostream& out) {
    const Json json = ComparisonJson(oldPage, newPage, comparison);
    out << "{\"counts\": " << json["counts"].dump() << ",\n";
    out << " \"passes\": " << json["passes"].dump() << ",\n";
    out << " \"channels\": [";
    const Json& channels = json["channels"];
    for (std::size_t i = 0; i < channels.size(); ++i)
        out << (i ? ",\n  " : "\n  ")
            << channels[i].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out << (channels.empty() ? "]}\n" : "\n ]}\n");
}

}  // namespace rivo::tool
