#pragma once
// Configuration text read from a file on disk.

#include <string>

#include "engine/base/res_cfg.h"

class MWinTxtCfg : public MResCfg {
public:
    explicit MWinTxtCfg(std::string path) : path_(std::move(path)) {}

    // Parses the file's bytes, as they are, up to the first zero byte. The
    // file is optional: one that is missing, can't be read or is empty leaves
    // the table unchanged and still answers true.
    bool load() override;

    const std::string& path() const { return path_; }
    // Why a file that is there gave nothing ("can't be read (<reason>)",
    // "is empty"); empty when it was read or is missing.
    const std::string& fault() const { return fault_; }

private:
    std::string path_;  // UTF-8
    std::string fault_;
};
