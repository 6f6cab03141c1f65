/*
 * Packs a run's encoded bytes, without poses, into URL-friendly text at six bits a character, and
 * unpacks such text again. Both directions keep a small bit buffer in which the low `count` bits
 * are still to be used. The unpacked bytes then go to RunRecord::decode, which judges whether they
 * form a run.
 */
#include "RunLink.h"

#include "RunRecord.h"

namespace runlink {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
const size_t kMaxText = 1u << 20;

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    // The '+' and '/' of plain base64 are taken too, though encode writes '-' and '_'.
    if (c == '-' || c == '+') return 62;
    if (c == '_' || c == '/') return 63;
    return -1;
}
}  // namespace

std::string encode(const RunRecord& run) {
    const std::string bytes = run.encode(false);
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    unsigned bits = 0;
    int count = 0;
    for (unsigned char c : bytes) {
        bits = (bits << 8) | c;
        count += 8;
        while (count >= 6) {
            count -= 6;
            text.push_back(kAlphabet[(bits >> count) & 63]);
        }
    }
    // Leftover bits are filled up with zeros on the right: a lone byte 0xFF gives '_' and then
    // 'w'. decode drops those filler bits, since fewer than eight remain.
    if (count > 0) text.push_back(kAlphabet[(bits << (6 - count)) & 63]);
    return text;
}

bool decode(const std::string& text, RunRecord& out, std::string& why) {
    if (text.size() > kMaxText) {
        why = "the link is far too long for a run";
        return false;
    }
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;  // padding, from a copy made elsewhere
        const int v = valueOf(c);
        if (v < 0) {
            why = "the link holds characters a run's link has not";
            return false;
        }
        bits = (bits << 6) | unsigned(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return RunRecord::decode(bytes, out, why);
}

}  // namespace runlink
