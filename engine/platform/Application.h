#pragma once
// The application object the host's renderer creates on the first surface:
// the game derives from it and answers launch, background and foreground.
// One instance at a time (getInstance() is null before one is made).
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Calls applicationDidFinishLaunching once; its result.
    bool run();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
