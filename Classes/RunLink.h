#pragma once
// A recorded run as the text of a link (base64url, no padding): the run without its ghost
// poses, a few hundred bytes for a minute of driving, so anyone with the link can watch it.
#include <string>

class RunRecord;

namespace runlink {

std::string encode(const RunRecord& run);
// False with `why` for text that is not a run's link.
bool decode(const std::string& text, RunRecord& out, std::string& why);

}  // namespace runlink
