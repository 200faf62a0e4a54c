// The header across the top of the window: a gold bevelled rectangle with a
// logo at each end and the program's title in the middle.
#pragma once

class QWidget;

namespace kestrum {

/// Builds `Header` (48 high) with `HeaderLabel`, `Rectangle1`, `Image2`,
/// `laTitel` and `Image1` inside it.
QWidget* CreateHeader(QWidget* parent);

}  // namespace kestrum
