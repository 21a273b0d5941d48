// The decode functions behind the method table, one per line; each follows the
// contract of decoder.h. Several methods may share one function when only the
// dictionary differs; the table then names the same function twice. Each lives in
// the file named after its method; a family shares the file of its best-known
// member (lh0.cpp, lh5.cpp, lz5.cpp).
#pragma once

#include "archiver/decoders/decoder.h"

namespace lzh {

DecodeStatus decode_lh0(const DecodeRequest& request);  // also -lz4- and -pm0-
DecodeStatus decode_lh1(const DecodeRequest& request);
DecodeStatus decode_lh4(const DecodeRequest& request);
DecodeStatus decode_lh5(const DecodeRequest& request);
DecodeStatus decode_lh6(const DecodeRequest& request);
DecodeStatus decode_lh7(const DecodeRequest& request);
DecodeStatus decode_lhx(const DecodeRequest& request);
DecodeStatus decode_lzs(const DecodeRequest& request);
DecodeStatus decode_lz5(const DecodeRequest& request);
DecodeStatus decode_lh2(const DecodeRequest& request);       // as LHA 2.x writes it
DecodeStatus decode_lh2_jlha(const DecodeRequest& request);  // as jlha writes it
DecodeStatus decode_lh3(const DecodeRequest& request);
DecodeStatus decode_pm1(const DecodeRequest& request);
DecodeStatus decode_pm2(const DecodeRequest& request);
DecodeStatus decode_lk7(const DecodeRequest& request);

}  // namespace lzh
