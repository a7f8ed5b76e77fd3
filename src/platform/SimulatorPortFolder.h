#pragma once

#include <QString>
#include <optional>

// Where the device simulator publishes its ports and where the panel looks for them. The panel
// opens whatever it finds there and sends it its whole start, so the folder has to be one that
// nobody but the user can put a port in.
namespace SimulatorPortFolder {

// kelvane-ports in the session's runtime folder ($XDG_RUNTIME_DIR) when that is a folder of the
// user's own; otherwise kelvane-ports-<uid> in the temporary-files folder.
QString path();

// Why `folder` cannot be trusted with ports (missing, not a folder, another user's, or writable
// by others); nothing when it can.
std::optional<QString> fault(const QString& folder);

// Creates `folder` with mode 0700 when it is missing; then as fault().
std::optional<QString> prepare(const QString& folder);

} // namespace SimulatorPortFolder
