// halvir_frame_summary: the frame shim's file summed up.
//
//   halvir_frame_summary FILE [--play FIRST,END] [--time FROM,SECONDS]
//                             [--outside-playback 1] [--budget MS]
//
// --play keeps the presents of play frames FIRST to END-1 at the normal
// speed (words 0 and 1 being the replay mode and input index, as
// scripts/measure-window logs them); --time keeps those from FROM seconds
// after the first present, SECONDS long (0: to the end), with
// --outside-playback 1 only those while no replay plays back (the title
// without the attract demo). The budget
// (16.7 ms by default) is what a frame may take at 60 frames a second.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "tools/frame_times/frame_times.h"

namespace {

bool frameReadPair(const char* text, double& first, double& second) {
    char* end = nullptr;
    first = std::strtod(text, &end);
    if (end == text || *end != ',') return false;
    const char* rest = end + 1;
    second = std::strtod(rest, &end);
    return end != rest && *end == '\0';
}

bool frameParse(int argc, char** argv, FrameWindow& window, double& budget) {
    for (int i = 2; i + 1 < argc; i += 2) {
        double a = 0, b = 0;
        if (std::strcmp(argv[i], "--play") == 0 && frameReadPair(argv[i + 1], a, b)) {
            window.byPlay = true;
            window.firstPlayFrame = int64_t(a);
            window.endPlayFrame = int64_t(b);
        } else if (std::strcmp(argv[i], "--time") == 0 && frameReadPair(argv[i + 1], a, b)) {
            window.fromSeconds = a;
            window.seconds = b;
        } else if (std::strcmp(argv[i], "--outside-playback") == 0) {
            window.outsidePlayback = std::atoi(argv[i + 1]) != 0;
        } else if (std::strcmp(argv[i], "--budget") == 0) {
            budget = std::atof(argv[i + 1]);
        } else {
            return false;
        }
    }
    return argc >= 2 && argc % 2 == 0 && budget > 0;
}

}  // namespace

int main(int argc, char** argv) {
    FrameWindow window;
    double budget = 16.7;
    if (!frameParse(argc, argv, window, budget)) {
        std::fprintf(stderr, "usage: %s FILE [--play FIRST,END] [--time FROM,SECONDS] [--outside-playback 1] [--budget MS]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<FramePresent> presents;
    int badLine = 0;
    if (!in || !frameReadRecords(in, presents, badLine)) {
        std::fprintf(stderr, "%s: %s can't be read (line %d)\n", argv[0], argv[1], badLine);
        return 1;
    }
    const FrameSummary summary = frameSummarize(frameSelect(presents, window), budget);
    std::fputs(frameSummaryText(summary, budget).c_str(), stdout);
    return summary.wall.count > 0 ? 0 : 1;
}
