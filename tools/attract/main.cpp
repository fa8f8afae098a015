// halvir_attract: records the five attract replays with the game itself.
//
//   halvir_attract --game DIR --out DIR --hashes DIR
//
// --game is the folder holding the generated "resource/"; --out takes
// "attract_00.dat" .. "attract_04.dat"; --hashes takes each recording's
// state hashes ("attract_NN.hashes", one play frame a line) and the game's
// own working folder "root/", emptied first. Exit code 0 when all five were
// saved.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/attract/attract_recorder.h"
#include "tools/attract/headless_game.h"

namespace {

// Files 00 to 04 show stages 1 to 5, each with another leader, a minute of
// play from the stage's start.
constexpr AttractStage kAttractStages[] = {
    {1, 2, 0, 3600, 20261201}, {2, 2, 1, 3600, 20261202}, {3, 2, 2, 3600, 20261203},
    {4, 2, 3, 3600, 20261204}, {5, 2, 0, 3600, 20261205},
};

struct AttractArguments {
    std::string game, out, hashes;
};

bool attractParse(int argc, char** argv, AttractArguments& arguments) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--game") == 0) {
            arguments.game = argv[i + 1];
        } else if (std::strcmp(argv[i], "--out") == 0) {
            arguments.out = argv[i + 1];
        } else if (std::strcmp(argv[i], "--hashes") == 0) {
            arguments.hashes = argv[i + 1];
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !arguments.game.empty() && !arguments.out.empty() && !arguments.hashes.empty();
}

std::string attractName(const std::string& folder, int index, const char* suffix) {
    char name[32];
    std::snprintf(name, sizeof name, "/attract_%02d.%s", index, suffix);
    return folder + name;
}

}  // namespace

int main(int argc, char** argv) {
    AttractArguments arguments;
    if (!attractParse(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: %s --game DIR --out DIR --hashes DIR\n", argv[0]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::create_directories(arguments.out);
    std::filesystem::create_directories(arguments.hashes);
    // What the game wrote last time (rankings, settings, replay folders) would
    // reach this recording: each one starts from an empty root.
    const std::string root = arguments.hashes + "/root";
    std::error_code error;
    std::filesystem::remove_all(root, error);
    if (error) {
        std::fprintf(stderr, "halvir_attract: %s can't be emptied (%s)\n", root.c_str(), error.message().c_str());
        return 1;
    }
    HeadlessGame game(arguments.game, root);
    if (!game.started()) {
        std::fprintf(stderr, "halvir_attract: the platform did not start\n");
        return 1;
    }
    int failures = 0;
    int index = 0;
    for (const AttractStage& stage : kAttractStages) {
        const auto began = std::chrono::steady_clock::now();
        const AttractRecording recording = attractRecordStage(game, stage, attractName(arguments.out, index, "dat"));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (!recording.saved) {
            std::fprintf(stderr, "halvir_attract: stage %d: %s\n", int(stage.stage), recording.problem.c_str());
            ++failures;
        } else if (!attractWriteHashes(attractName(arguments.hashes, index, "hashes"), recording.hashes)) {
            std::fprintf(stderr, "halvir_attract: stage %d: the hashes could not be written\n", int(stage.stage));
            ++failures;
        } else {
            std::printf(
                "attract_%02d: stage %d, %zu play frames, lives lost %d, "
                "last hash %016" PRIx64 ", %.1f s\n",
                index, int(stage.stage), recording.hashes.size(), int(recording.livesLost), recording.hashes.back(),
                seconds);
        }
        ++index;
    }
    return failures == 0 ? 0 : 1;
}
