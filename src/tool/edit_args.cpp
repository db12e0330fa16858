// Reading the words of an edit operation, with the usage errors every operation shares,
// and the arguments several operations take: another image's open parameters, channel
// rows, and the rows a where=EXPR lets through.
#include "tool/edit_args.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

#include "channels/cp1252.h"
#include "channels/list_page.h"
#include "channels/open_params.h"
#include "channels/records.h"
#include "editing/channel_filter.h"
#include "editing/channel_rows.h"
#include "editing/row_selection.h"
#include "text/translate.h"

namespace rivo::tool {

void EditArgs::usage(const std::string& message) const {
    throw ToolError(kExitUsage, operation_ + ": " + message);
}

const std::string& EditArgs::word(std::size_t at, const std::string& what) const {
    if (!has(at)) usage(Fmt(Tr("manca %1"), what));
    return words_[pos_ + at];
}

int EditArgs::row(std::size_t at, const char* what, int rows, const char* table) const {
    const std::string& text = word(at, what);
    const std::int64_t row = CellIntegerOr(text, -1);
    if (row < 1 || row > rows)
        usage(Fmt(std::string_view(table) == "transponder"
                      ? Tr("%1 '%2' non è una riga dei transponder (1..%3)")
                      : Tr("%1 '%2' non è una riga dei canali (1..%3)"),
                  what, text, rows));
    return static_cast<int>(row);
}

int EditArgs::number(std::size_t at, const char* what, int lo, int hi,
                     const std::string& range) const {
    const std::string& text = word(at, what);
    const std::int64_t value = ReadCellNumber(text, INT64_MIN);
    if (value == INT64_MIN) usage(Fmt(Tr("%1 '%2' non è un numero"), what, text));
    if (value < lo || value > hi) usage(Fmt(Tr("%1 '%2' non è %3"), what, text, range));
    return static_cast<int>(value);
}

void EditArgs::checkOrder(int first, int last) const {
    if (first > last) usage(Fmt(Tr("FIRST %1 viene dopo LAST %2"), first, last));
}

bool EditArgs::choice(std::size_t at, const std::string& first, const std::string& second) const {
    const std::string& mode = word(at, first + "|" + second);
    if (mode != first && mode != second)
        usage(Fmt(Tr("'%1' non è né %2 né %3"), mode, first, second));
    return mode == first;
}

std::vector<std::pair<std::string, std::string>> EditArgs::fields(std::size_t at) const {
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t i = pos_ + at; i < words_.size(); ++i) {
        const auto eq = words_[i].find('=');
        if (eq == std::string::npos) break;
        fields.emplace_back(words_[i].substr(0, eq), words_[i].substr(eq + 1));
    }
    if (fields.empty()) usage(Tr("nessun FIELD=VALUE indicato"));
    return fields;
}

std::string EditArgs::cellText(const std::string& field, const std::string& value) const {
    const auto bytes = Utf8ToCp1252(value);
    if (!bytes)
        usage(Fmt(Tr("%1: '%2' contiene un carattere che Windows-1252 non può contenere"), field,
                  value));
    return *bytes;
}

Answer CommandLinePrompts::ask(const std::string& text, const std::string&, Icon icon,
                               Buttons buttons) {
    if (buttons == Buttons::Ok) {
        if (icon != Icon::Error)
            notes_ += text + "\n";
        else if (refusal_.empty())
            refusal_ = text;
        return Answer::Ok;
    }
    const Answer answer = asked_ ? later_ : first_;
    asked_ = true;
    return answer;
}

void CommandLinePrompts::failOnRefusal() const {
    if (!refusal_.empty()) throw ToolError(kExitFailure, refusal_);
}

std::size_t EditOperationSpec::operator()(const std::vector<std::string>& words, std::size_t pos,
                                          EditContext& context) const {
    const EditArgs args(words, pos, name);
    return 1 + arity + handler(args, context);
}

namespace {

std::int32_t MegahertzOption(const EditArgs& args, const std::string& option,
                             const std::string& value) {
    const std::int64_t number = CellIntegerOr(value, INT64_MIN);
    if (number == INT64_MIN) args.usage(Fmt(Tr("%1 '%2' non è un numero"), option, value));
    return static_cast<std::int32_t>(number);
}

std::array<std::int32_t, 16> RatesOption(const EditArgs& args, const std::string& value) {
    std::array<std::int32_t, 16> rates{};
    size_t count = 0;
    size_t start = 0;
    for (;;) {
        const size_t comma = value.find(',', start);
        const std::string part =
            value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::int64_t rate = CellIntegerOr(part, INT64_MIN);
        if (rate == INT64_MIN || count == rates.size())
            args.usage(Tr("--src-symbol-rates richiede sedici numeri separati da ','"));
        rates[count++] = static_cast<std::int32_t>(rate);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (count != rates.size())
        args.usage(Tr("--src-symbol-rates richiede sedici numeri separati da ','"));
    return rates;
}

}  // namespace

std::size_t TakeSourceOptions(const EditArgs& args, std::size_t at, OpenParams& params) {
    size_t used = 0;
    // Open parameters of the other image, where they differ from this one's:
    // "--src-name VALUE" or "--src-name=VALUE".
    while (args.has(at + used) && args[at + used].rfind("--src-", 0) == 0) {
        std::string option = args[at + used];
        std::string value;
        if (const auto eq = option.find('='); eq != std::string::npos) {
            value = option.substr(eq + 1);
            option.resize(eq);
            used += 1;
        } else {
            if (!args.has(at + used + 1)) args.usage(Fmt(Tr("manca il valore di %1"), option));
            value = args[at + used + 1];
            used += 2;
        }
        if (option == "--src-lnb-low")
            params.lnbLow = MegahertzOption(args, option, value);
        else if (option == "--src-lnb-high")
            params.lnbHigh = MegahertzOption(args, option, value);
        else if (option == "--src-sat-a")
            params.satelliteA = args.cellText(option, value);
        else if (option == "--src-sat-b")
            params.satelliteB = args.cellText(option, value);
        else if (option == "--src-symbol-rates")
            params.symbolRates = RatesOption(args, value);
        else
            args.usage(Fmt(Tr("opzione %1 sconosciuta"), option));
    }
    if (params.satelliteA == params.satelliteB)
        args.usage(Tr("i nomi dei satelliti di IMAGE2 devono essere diversi"));
    return used;
}

int ChannelRow(const EditArgs& args, std::size_t at, const char* what, const ListPage& page) {
    const int rows = page.channelCount();
    return args.number(at, what, 1, rows, Fmt(Tr("una riga dei canali (1..%1)"), rows));
}

std::vector<int> RowsWhere(const EditArgs& args, std::size_t at, const ListPage& page, int first,
                           int last, std::size_t& extra) {
    const std::string prefix = "where=";
    if (!args.has(at) || args[at].rfind(prefix, 0) != 0) return RowsOf(first, last);
    ++extra;
    std::string error;
    const auto filter = ParseFilterExpression(args[at].substr(prefix.size()), error);
    if (!filter) args.usage(error);
    const ChannelMatcher matcher(page, *filter);
    std::vector<int> rows;
    for (int r = first; r <= last; ++r)
        if (matcher.matches(r)) rows.push_back(r);
    return rows;
}

}  // namespace rivo::tool
