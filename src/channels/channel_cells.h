// What a channel's cells mean wherever they are read: the "Status" bit that makes a
// channel active, and the longest channel name and list name the records store. One
// home for them, so that the grid, the dialogs, the editing commands and the tool agree.
#pragma once

#include <cstdint>

namespace rivo {

// "Status" shows the record's status byte; with this bit set the channel is active: it
// is shown as such and is in the favourites lists its "Preferenza" bits name.
inline constexpr int kActiveStatusBit = 0x04;
inline constexpr bool IsActiveStatus(std::int64_t status) {
    return (status & kActiveStatusBit) != 0;
}
// The two other bits the channel dialog shows: "Segnagruppi" and "Bloccato".
inline constexpr int kFavouriteStatusBit = 0x02;
inline constexpr int kLockedStatusBit = 0x01;

// A channel's name: at most 16 Windows-1252 bytes (one per character) in its record.
inline constexpr int kChannelNameBytes = 16;
// A favourites list's name: at most 8 bytes in the configuration entry.
inline constexpr int kListNameBytes = 8;

}  // namespace rivo
