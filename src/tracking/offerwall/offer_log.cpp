#include "tracking/offerwall/offer_log.h"

#include "tracking/attribution/token_masking.h"

namespace pocket_offer {

void OfferLog::Write(Log::Level level, const char* symbol, fmt::string_view pattern, fmt::format_args args) {
  Log::Write(level, fmt::format("[ZivoduRedaz] {} {}", symbol, kivra::ShortenTokensIn(fmt::vformat(pattern, args))));
}

}  // namespace pocket_offer
