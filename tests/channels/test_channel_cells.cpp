// The facts of a channel's cells: which "Status" bytes make a channel active, and the
// name limits against the record's own layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "channels/channel_cells.h"
#include "channels/records.h"

using namespace rivo;

TEST(ChannelCells, OnlyBitTwoOfStatusMakesAChannelActive) {
    struct Case {
        std::int64_t status;
        bool active;
    } cases[] = {
        {0x00, false}, {0x04, true}, {0x03, false}, {0xFB, false}, {0xFF, true},
        {0x24, true},  {0xA4, true}, {0x08, false}, {0x05, true},  {0x01, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsActiveStatus(c.status), c.active) << c.status;
    // The dialog's three bits are three different bits.
    EXPECT_EQ(kActiveStatusBit | kFavouriteStatusBit | kLockedStatusBit, 0x07);
}

TEST(ChannelCells, NameLimitsAreWhatTheRecordsHold) {
    // A 16-byte name fills the record's name field exactly; a 17th byte is not stored.
    std::vector<std::string> cells(ch::Count, "0");
    cells[ch::Name] = std::string(kChannelNameBytes, 'N') + "X";
    cells[ch::Status] = "04";
    const auto record = WriteChannelRecord(cells);
    const std::vector<std::string> back = ReadChannelRecord(record.data(), 1);
    EXPECT_EQ(back[ch::Name], std::string(kChannelNameBytes, 'N'));
}
