// halvir_frame_summary: the frame shim's file summed up.
//
//   halvir_frame_summary FILE [--play FIRST,END] [--time FROM,SECONDS]
//                             [--outside-playback 1] [--budget MS]
//                             [--pauses PAUSES]
//
// --play keeps the presents of play frames FIRST to END-1 at the normal
// speed (words 0 and 1 being the replay mode and input index, as
// scripts/measure-window logs them); --time keeps those from FROM seconds
// after the first present, SECONDS long (0: to the end), with
// --outside-playback 1 only those while no replay plays back (the title
// without the attract demo). The budget
// (16.7 ms by default) is what a frame may take at 60 frames a second.
// --pauses, halvir_stall_probe's pauses of the machine over the same run,
// adds the summary of the chosen presents no pause overlapped.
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

bool frameParse(int argc, char** argv, FrameWindow& window, double& budget, const char*& pausesPath) {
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
        } else if (std::strcmp(argv[i], "--pauses") == 0) {
            pausesPath = argv[i + 1];
        } else {
            return false;
        }
    }
    return argc >= 2 && argc % 2 == 0 && budget > 0;
}

// The chosen presents no pause overlapped, summed up after the rest.
bool frameSummarizeUntouched(const char* program, const char* path, const std::vector<const FramePresent*>& chosen,
                             int64_t firstPresentNs, double budget) {
    std::ifstream in(path);
    std::vector<FramePause> pauses;
    int badLine = 0;
    if (!in || !frameReadPauses(in, pauses, badLine)) {
        std::fprintf(stderr, "%s: %s can't be read (line %d)\n", program, path, badLine);
        return false;
    }
    if (firstPresentNs < 0) {
        std::fprintf(stderr, "%s: the records don't say when their first present was\n", program);
        return false;
    }
    const std::vector<const FramePresent*> untouched = frameUntouched(chosen, pauses, firstPresentNs);
    std::printf("less the %zu a pause of the machine overlapped:\n", chosen.size() - untouched.size());
    std::fputs(frameSummaryText(frameSummarize(untouched, budget), budget).c_str(), stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    FrameWindow window;
    double budget = 16.7;
    const char* pausesPath = nullptr;
    if (!frameParse(argc, argv, window, budget, pausesPath)) {
        std::fprintf(stderr,
                     "usage: %s FILE [--play FIRST,END] [--time FROM,SECONDS] [--outside-playback 1] [--budget MS] "
                     "[--pauses PAUSES]\n",
                     argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<FramePresent> presents;
    int badLine = 0;
    int64_t firstPresentNs = -1;
    if (!in || !frameReadRecords(in, presents, badLine, &firstPresentNs)) {
        std::fprintf(stderr, "%s: %s can't be read (line %d)\n", argv[0], argv[1], badLine);
        return 1;
    }
    const std::vector<const FramePresent*> chosen = frameSelect(presents, window);
    const FrameSummary summary = frameSummarize(chosen, budget);
    std::fputs(frameSummaryText(summary, budget).c_str(), stdout);
    if (pausesPath && !frameSummarizeUntouched(argv[0], pausesPath, chosen, firstPresentNs, budget)) return 1;
    return summary.wall.count > 0 ? 0 : 1;
}
