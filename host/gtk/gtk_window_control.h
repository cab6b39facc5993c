#pragma once
// Window actions on the GTK window.
#include <gtk/gtk.h>

#include "host/files/host_services.h"

namespace koralis::host {

class GtkWindowControl : public WindowControl {
public:
    explicit GtkWindowControl(GtkWindow* window);
    void minimize() override;
    bool toggleMaximize() override;
    void close() override;
    void dragWindow(bool doublePress) override;

    // The view reports every button press, so a drag can start from the press that caused it.
    void notePress(const GdkEventButton& event);

private:
    GtkWindow* window_;
    bool havePress_ = false;
    guint button_ = 0;
    gint xRoot_ = 0, yRoot_ = 0;
    guint32 time_ = 0;
};

}  // namespace koralis::host
