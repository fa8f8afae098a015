#include "engine/base/win_txt_cfg.h"

#include "platform/disk/regular_file.h"
#include "platform/disk/whole_file.h"

bool MWinTxtCfg::load() {
    fault_.clear();
    std::string bytes;
    const platform::WholeRead read = platform::readWholeFile(path_, bytes);
    if (read.status == platform::WholeReadStatus::Failed) {
        fault_ = std::string("can't be read (") + platform::fileErrorText(read.error) + ")";
    } else if (read.status == platform::WholeReadStatus::Read) {
        if (bytes.empty()) fault_ = "is empty";
        parse(std::string_view(bytes).substr(0, bytes.find('\0')));
    }
    return true;
}
