#pragma once
// AppDelegate: the application the host's renderer creates on the first
// GL surface. Its launch sets the frame interval and the design
// resolution, the screen globals, and runs the start-up scene; going to the
// background stops the frame loop and the sounds and schedules the
// reminders, coming back restarts the loop and clears them.
#include "platform/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static constexpr double kFrameInterval = 1.0 / 33;
};

// The renderer's native initialisation with the surface size: on the first
// surface the view's frame size, the delegate and the launch; on a later one
// (the GL context was re-created) the GL resources are reloaded and
// "event_come_to_foreground" is posted, and no game code runs.
void AppRendererInit(int width, int height);
