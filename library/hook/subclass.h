#pragma once
// Taking windows over and giving them back.

namespace aurivo {

// Gives every recorded window of the process back, oldest first: its own
// window procedure and its rectangular shape, redrawn. The list is empty
// afterwards.
void RestoreAllWindows();

}  // namespace aurivo
