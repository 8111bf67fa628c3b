#pragma once

#include <optional>
#include <string>

namespace core {

// The text of a file that holds secrets (settings with passwords). It is opened without blocking and
// without following a final symbolic link, and checked on the open descriptor: a regular file, owned by
// the user running the program, readable by that owner only. A FIFO, a device, a folder, a link or a
// file of another user raises core::Exception naming the path; a missing file gives nothing.
// `what` names the kind of file in errors ("settings file"). A UTF-8 byte-order mark at the start is
// left out of the text.
std::optional<std::string> ReadOwnerOnlyFile(const std::string& path, const std::string& what);

}  // namespace core
