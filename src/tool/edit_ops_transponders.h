// `rivo800-tool edit` operations for copy and paste of channels and for the transponder
// table: copy, copy-from, paste, delete-transponder, optimise-transponders,
// swap-satellites, set-transponder. Each reads its arguments from words[pos + 1 ...] and
// returns how many words it used, its name included.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "channels/open_params.h"
#include "tool/edit_args.h"
#include "tool/tool.h"

namespace rivo::tool {

// The handlers of kEditOperations' rows copy, copy-from, paste, delete-transponder,
// optimise-transponders, swap-satellites and set-transponder.
std::size_t RunCopyChannels(const EditArgs& args, EditContext& context);
std::size_t RunCopyFrom(const EditArgs& args, EditContext& context);
std::size_t RunPaste(const EditArgs& args, EditContext& context);
std::size_t RunDeleteTransponder(const EditArgs& args, EditContext& context);
std::size_t RunOptimiseTransponders(const EditArgs& args, EditContext& context);
std::size_t RunSwapSatellites(const EditArgs& args, EditContext& context);
std::size_t RunSetTransponder(const EditArgs& args, EditContext& context);

// The same operations run on words[pos] (their name) onward, as `edit` runs them through
// kEditOperations; they return the words used, the name included.
std::size_t CopyOperation(const std::vector<std::string>& words, std::size_t pos,
                          EditContext& context);
std::size_t CopyFromOperation(const std::vector<std::string>& words, std::size_t pos,
                              EditContext& context);
std::size_t PasteOperation(const std::vector<std::string>& words, std::size_t pos,
                           EditContext& context);
std::size_t DeleteTransponderOperation(const std::vector<std::string>& words, std::size_t pos,
                                       EditContext& context);
std::size_t OptimiseTranspondersOperation(const std::vector<std::string>& words, std::size_t pos,
                                          EditContext& context);
std::size_t SwapSatellitesOperation(const std::vector<std::string>& words, std::size_t pos,
                                    EditContext& context);
std::size_t SetTransponderOperation(const std::vector<std::string>& words, std::size_t pos,
                                    EditContext& context);

}  // namespace rivo::tool
