#pragma once
// `velmora --replay FILE`: a recorded run played on screen. The run is read and checked first
// (a file that is not a run, or one recorded with other physics, is refused with a message);
// then the game starts on a settings store of its own, with the run's vehicle, levels and
// terrain selected, straight into the race, whose pedals come from the run. The player's own
// progress is left alone.
#include <memory>
#include <string>

class RunRecord;
class ScratchFolder;

class ReplayLaunch {
public:
    ReplayLaunch();
    ~ReplayLaunch();
    ReplayLaunch(const ReplayLaunch&) = delete;
    ReplayLaunch& operator=(const ReplayLaunch&) = delete;

    // Reads and checks the file. False with `error` (one sentence) when it cannot be played.
    bool load(const std::string& file, std::string& error);
    // Switches the store to a throw-away one with the run's selection, makes the race the first
    // scene and hands the run to it. False with `error` when no store folder could be made.
    bool start(std::string& error);

private:
    std::unique_ptr<RunRecord> run;
    std::unique_ptr<ScratchFolder> data;
};
