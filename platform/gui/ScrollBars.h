#pragma once
// The scroll bars of a scrolled window as the toolkit shows them. GTK
// decides whether a bar shows only when it lays the window out, and wx lays
// a window out only when its size changes: an area that grows past the
// window (or shrinks inside it) while the window keeps its size leaves the
// bars as they were, and what lies beyond the edge cannot be reached.
class wxWindow;

namespace Platform {

// Lays the window out again at its size where a bar is shown that its
// scrolled area no longer needs or one is hidden that it needs, so that the
// bars follow the area. Not from inside a paint of the window: after it.
void RelayoutScrollBars(wxWindow& window);

// Whether the toolkit shows the window's bar of that orientation
// (wxHORIZONTAL or wxVERTICAL) now.
bool ScrollBarShown(wxWindow& window, int orientation);

// Moves the window's bar of that orientation to its end as a drag of the
// bar does, the window scrolling with it; false without a shown bar.
bool ScrollBarToEnd(wxWindow& window, int orientation);

}  // namespace Platform
