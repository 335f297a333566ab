#include "sources/UL_HTTPSocket.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "framework/encoding.h"
#include "framework/regex.h"
#include "framework/text.h"
#include "framework/threads.h"
#include "sources/ServiceHosts.h"

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kUmlautCases{
    {{"Ü", "ü"}, {"ü", "Ü"}, {"Ö", "ö"}, {"ö", "Ö"}, {"Ä", "ä"}, {"ä", "Ä"}}};

constexpr std::string_view kReference = "&#x";
// Above this every code is no character; reading more digits changes nothing.
constexpr uint32_t kCodeCap = 0x110000;

std::string ChangeFirstCharacter(const std::string& first) {
    const auto code = static_cast<unsigned char>(first[0]);
    if (code < 91) {
        return std::string(1, static_cast<char>(code + 32));
    }
    if (code <= 122) {
        return std::string(1, static_cast<char>(code - 32));
    }
    for (const auto& [from, to] : kUmlautCases) {
        if (first == from) {
            return std::string(to);
        }
    }
    return first;
}

// The UTF-8 text of every Windows-1252 byte, made once.
const std::array<std::string, 256>& Windows1252Characters() {
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> characters;
        for (size_t byte = 0; byte < characters.size(); ++byte) {
            characters[byte] = fw::ConvertFromWindows1252(std::string(1, static_cast<char>(byte)));
        }
        return characters;
    }();
    return table;
}

// The value of the leading hex digits, capped; 0 without any.
uint32_t LeadingHexValue(std::string_view digits) {
    uint32_t value = 0;
    for (const char c : digits) {
        const int digit = fw::HexDigitValue(c);
        if (digit < 0) {
            break;
        }
        value = std::min<uint32_t>(value * 16 + static_cast<uint32_t>(digit), kCodeCap);
    }
    return value;
}

std::string CharacterOfCode(uint32_t code) {
    return code <= 0xFF ? Windows1252Characters()[code] : fw::Chr(code);
}

// How many bytes at the end of `out` begin a new reference together with the text that follows:
// a decoded "&", "#" or "x" may complete one with the bytes before it and after it. 0 for none.
size_t ReopenedReference(const std::string& out, std::string_view rest) {
    for (size_t back = 3; back >= 1; --back) {
        if (out.size() < back) {
            continue;
        }
        const std::string_view tail = std::string_view(out).substr(out.size() - back);
        const std::string_view needed = kReference.substr(back);
        if (kReference.substr(0, back) == tail && rest.substr(0, needed.size()) == needed) {
            return back;
        }
    }
    return 0;
}

void AppendElement(std::string& out, std::string_view name, std::string_view attribute,
                   std::string_view value) {
    out.append("<").append(name).append(" ").append(attribute).append("=\"").append(value);
    out.append("\">");
}

// Where each data vector starts, in document order. The reply's namespace prefixes and attributes
// are the service's to choose, so a prefixed or attributed start tag counts as well.
std::vector<size_t> VectorStarts(const std::string& text) {
    fw::RegEx starts;
    starts.SearchPattern = "<(?:[A-Za-z0-9_.-]+:)?dataVectors[\\s/>]";
    std::vector<size_t> found;
    for (auto match = starts.Search(text, 0); match; match = starts.Search()) {
        found.push_back(static_cast<size_t>(match->SubExpressionStartB(0)));
    }
    return found;
}

std::vector<std::string> ReplyRows(const std::string& decoded, bool firstOfEachVector) {
    fw::RegEx rows;
    rows.SearchPattern = "(<ns[0-9]+:dataRow>)([^<]*)";
    std::vector<std::string> found;
    // The report counts characters for its style runs and clicks: no invalid bytes reach it.
    const std::string text = fw::ReplaceInvalidUTF8(decoded);
    const std::vector<size_t> vectors =
        firstOfEachVector ? VectorStarts(text) : std::vector<size_t>{};
    // A reply without vector markup holds no tags to leave out: every row is a word then.
    firstOfEachVector = !vectors.empty();
    // The next vector whose head is still to come; the search only moves on.
    size_t next = 0;
    for (auto match = rows.Search(text, 0); match; match = rows.Search()) {
        const auto at = static_cast<size_t>(match->SubExpressionStartB(0));
        if (firstOfEachVector) {
            if (next == vectors.size() || vectors[next] > at) {
                continue;
            }
            while (next < vectors.size() && vectors[next] <= at) {
                ++next;
            }
        }
        found.push_back(match->SubExpressionString(2));
    }
    return found;
}

}  // namespace

std::string UL_HTTPSocket::ChangeCase(const std::string& s) {
    if (s.empty()) {
        return s;
    }
    return ChangeFirstCharacter(fw::Left(s, 1)) + fw::Mid(s, 2);
}

std::string UL_HTTPSocket::ConvertResponseToUTF8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t reopened = 0;  // bytes at the end of `out` that start the next reference
    size_t i = 0;
    while (i < s.size()) {
        const size_t start = reopened > 0 ? i : s.find(kReference, i);
        if (start == std::string_view::npos) {
            break;
        }
        const size_t digits = start + kReference.size() - reopened;
        // Without a ";" further on there is no reference any more, here or later.
        const size_t end = s.find(';', digits);
        if (end == std::string_view::npos) {
            break;
        }
        out.append(s.substr(i, start - i));
        out.resize(out.size() - reopened);
        out += CharacterOfCode(LeadingHexValue(s.substr(digits, end - digits)));
        i = end + 1;
        reopened = ReopenedReference(out, s.substr(i));
        fw::Yield();
    }
    if (i < s.size()) {
        out.append(s.substr(i));
    }
    return out;
}

std::string UL_HTTPSocket::WordServiceEnvelope(const std::string& operation,
                                               const std::vector<Parameter>& parameters) {
    const std::string& dataTypes = ServiceHosts::Get().wortschatzNamespace;
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\""
        " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soapenv:Body>";
    AppendElement(out, "execute", "xmlns", "urn:" + operation);
    out += "<objRequestParameters><corpus>de</corpus><parameters>";
    int row = 0;
    for (const auto& [key, value] : parameters) {
        out += "<dataVectors>";
        for (const std::string* text : {&key, &value}) {
            const std::string prefix = "ns" + std::to_string(++row);
            AppendElement(out, prefix + ":dataRow", "xmlns:" + prefix, dataTypes);
            out += *text + "</" + prefix + ":dataRow>";
        }
        out += "</dataVectors>";
    }
    out += "</parameters></objRequestParameters></execute></soapenv:Body></soapenv:Envelope>";
    return out;
}

std::string UL_HTTPSocket::WordServiceURL(const std::string& operation) {
    return "http://" + ServiceHosts::Get().wortschatz + "/axis/services/" + operation;
}

std::vector<std::string> UL_HTTPSocket::WordServiceRows(const std::string& decoded) {
    return ReplyRows(decoded, false);
}

std::vector<std::string> UL_HTTPSocket::WordServiceVectorHeads(const std::string& decoded) {
    return ReplyRows(decoded, true);
}

void UL_HTTPSocket::PrepareWordServiceRequest(const std::string& operation,
                                              const std::vector<Parameter>& parameters) {
    const std::string body = WordServiceEnvelope(operation, parameters);
    const std::string length = std::to_string(body.size());
    SetPostContent(body, "text/xml; charset=utf-8");
    ClearRequestHeaders();
    SetRequestHeader("Accept", "application/soap+xml, application/dime, multipart/related, text/*");
    SetRequestHeader("User-Agent", "Axis/1.2RC3");
    SetRequestHeader("Host", ServiceHosts::Get().wortschatz);
    SetRequestHeader("Cache-Control", "no-cache");
    SetRequestHeader("Pragma", "no-cache");
    SetRequestHeader("SOAPAction", "execute");
    SetRequestHeader("Content-Length", length);
    SetRequestHeader("Authorization", "Basic ZmFrZXVzZXI6ZmFrZXBhc3N3ZA==");
}
