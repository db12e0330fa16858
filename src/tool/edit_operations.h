// The operations of `rivo800-tool edit`, in one table: each is found by its name there.
// A new operation is a handler in an edit_ops_*.cpp file and one row of kEditOperations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tool/edit_args.h"

namespace rivo::tool {

// The row of kEditOperations named name, or nullptr.
const EditOperationSpec* FindEditOperation(std::string_view name);

// The names of all operations, in alphabetical order (as `edit --help` and the documents
// list them).
std::vector<std::string> EditOperationNames();

}  // namespace rivo::tool
