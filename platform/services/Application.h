#pragma once
// The running game as a whole: quitting, the target frame rate, what kind of run this is, and the
// game's version.

namespace platform {

class Application {
public:
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    // 0 or less: as fast as the display allows.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool Headless() const { return headless_; }
    void SetHeadless(bool h) { headless_ = h; }
    bool DeveloperMode() const { return developer_; }
    void SetDeveloperMode(bool d) { developer_ = d; }
    // The version of this build of the game (the project's version in the build files), e.g. "0.1".
    static const char* Version();

private:
    bool quitRequested_ = false;
    int targetFrameRate_ = 60;
    bool headless_ = true;
    bool developer_ = false;
};

}  // namespace platform
