#include "archiver/core/method_fallback.h"

namespace lzh {

const MethodInfo* fallback_method(const EntryHeader&, const MethodInfo& failed, int retry) {
    if (retry == 0 && failed.id == "-lh7-") return find_method("-lk7-");
    if (retry == 0 && failed.id == "-lh2-") return find_method("-lh2-jlha");
    return nullptr;
}

}  // namespace lzh
