// Which other method to try on an entry whose data failed with its own: the
// extractor's retry_method for every run of the DLL and the tool. LHARK writes
// its method under the name "-lh7-", so -lh7- data that fails may be -lk7-;
// -lh2- data that fails may be jlha's, which differs from LHA 2.x's in one rule.
#pragma once

#include "archiver/core/header.h"
#include "archiver/decoders/decoder.h"

namespace lzh {

const MethodInfo* fallback_method(const EntryHeader& entry, const MethodInfo& failed, int retry);

}  // namespace lzh
