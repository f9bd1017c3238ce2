#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame a window manager on X puts around the top-level Window, in the
// screen's pixels, as it tells (_NET_FRAME_EXTENTS): once it manages the
// window, or before the window is on the screen if AskFirst and the window
// manager takes the question (_NET_REQUEST_FRAME_EXTENTS). Nothing for a
// window not yet created, without a window manager, or off X.
std::optional<QMargins> XFrameExtents(const QWidget *Window, bool AskFirst);
