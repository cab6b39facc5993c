/*
 * Carries out the page's window actions on one GTK window. Maximising waits for the window manager
 * to confirm the new state. A drag reuses the last button press that notePress recorded, because
 * GTK needs the press's button, root position and time to start a move.
 */
#include "host/gtk/gtk_window_control.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace koralis::host {
namespace {

bool isMaximized(GtkWindow* window) { return gtk_window_is_maximized(window); }

// Maximising goes through the window manager and takes effect later; wait (briefly) until the
// window reports the new state, so a second toggle right after reads the right one.
void awaitMaximized(GtkWindow* window, bool wanted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (isMaximized(window) != wanted && std::chrono::steady_clock::now() < deadline) {
        // Dispatches pending events without blocking so the state change can arrive. When nothing
        // is pending, it sleeps 5 ms instead of spinning, and after 1500 ms it gives up.
        if (!g_main_context_iteration(nullptr, FALSE)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

}  // namespace

GtkWindowControl::GtkWindowControl(GtkWindow* window) : window_(window) {}

void GtkWindowControl::minimize() { gtk_window_iconify(window_); }

bool GtkWindowControl::toggleMaximize() {
    const bool maximize = !isMaximized(window_);
    if (maximize) {
        gtk_window_maximize(window_);
    } else {
        gtk_window_unmaximize(window_);
    }
    awaitMaximized(window_, maximize);
    // Answers the requested state, even when the wait ran out before the window reported it.
    return maximize;
}

void GtkWindowControl::close() { gtk_window_close(window_); }

void GtkWindowControl::dragWindow(bool doublePress) {
    if (doublePress) {
        toggleMaximize();
        return;
    }
    // Only a recorded primary-button press starts a drag; before any press, nothing happens.
    if (!havePress_ || button_ != GDK_BUTTON_PRIMARY) return;
    gtk_window_begin_move_drag(window_, static_cast<gint>(button_), xRoot_, yRoot_, time_);
}

void GtkWindowControl::notePress(const GdkEventButton& event) {
    havePress_ = true;
    button_ = event.button;
    // Root coordinates arrive as doubles and are rounded to the nearest pixel, so 12.6 becomes 13.
    xRoot_ = static_cast<gint>(std::lround(event.x_root));
    yRoot_ = static_cast<gint>(std::lround(event.y_root));
    time_ = event.time;
}

}  // namespace koralis::host
