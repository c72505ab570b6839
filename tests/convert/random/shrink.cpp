// Cuts a random case down while a finding stays, and shows it.
#include "convert/random/differential.hpp"

#include "convert/random/readings.hpp"

namespace {

bool still_finds(const random_case& c, const std::string& ssh, const std::string& kind, const std::string& host,
                 int& budget)
{
    if (budget <= 0)
        return false;
    --budget;
    for (const finding& f : run_case(c, ssh).findings)
        if (f.kind == kind && f.host == host)
            return true;
    return false;
}

// The words of a line: runs of bytes other than space and tab, each with
// the blanks before it.
std::vector<std::string> words_with_blanks(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t word = line.find_first_not_of(" \t", start);
        if (word == std::string::npos)
            break;
        std::size_t end = line.find_first_of(" \t", word);
        end = end == std::string::npos ? line.size() : end;
        words.push_back(line.substr(start, end - start));
        start = end;
    }
    return words;
}

} // namespace

namespace {

std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts)
        out += part;
    return out;
}

// What a shrink works on: the case so far and what must stay found.
struct shrinking {
    random_case c;
    const std::string& ssh;
    const std::string& kind;
    const std::string& host;
    int budget;
};

// Takes `trial` when the finding stays. Returns whether it did.
bool kept(shrinking& s, const random_case& trial)
{
    if (!still_finds(trial, s.ssh, s.kind, s.host, s.budget))
        return false;
    s.c = trial;
    return true;
}

// Included files no longer needed (a missing Include is still an Include).
bool drop_files(shrinking& s)
{
    bool changed = false;
    for (std::size_t f = s.c.files.size(); f-- > 1;) {
        random_case trial = s.c;
        trial.files.erase(trial.files.begin() + static_cast<long>(f));
        changed |= kept(s, trial);
    }
    return changed;
}

bool drop_lines(shrinking& s, std::size_t f)
{
    bool changed = false;
    std::vector<std::string> pieces = pieces_of(s.c.files[f].bytes);
    for (std::size_t i = pieces.size(); i-- > 0;) {
        std::vector<std::string> fewer = pieces;
        fewer.erase(fewer.begin() + static_cast<long>(i));
        random_case trial = s.c;
        trial.files[f].bytes = joined(fewer);
        if (kept(s, trial)) {
            pieces = fewer;
            changed = true;
        }
    }
    return changed;
}

// The words of each line of file `f`, the line end kept.
bool drop_words(shrinking& s, std::size_t f)
{
    bool changed = false;
    std::vector<std::string> pieces = pieces_of(s.c.files[f].bytes);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::size_t body = pieces[i].find_last_not_of("\r\n");
        std::string end = body == std::string::npos ? pieces[i] : pieces[i].substr(body + 1);
        std::vector<std::string> words = words_with_blanks(pieces[i].substr(0, pieces[i].size() - end.size()));
        for (std::size_t w = words.size(); w-- > 0 && words.size() > 1;) {
            std::vector<std::string> fewer = words;
            fewer.erase(fewer.begin() + static_cast<long>(w));
            std::vector<std::string> trial_pieces = pieces;
            trial_pieces[i] = joined(fewer) + end;
            random_case trial = s.c;
            trial.files[f].bytes = joined(trial_pieces);
            if (kept(s, trial)) {
                pieces = trial_pieces;
                words = fewer;
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace

random_case shrink_case(random_case c, const std::string& ssh, const std::string& kind, const std::string& host,
                        int budget)
{
    c.hosts.clear();
    if (!host.empty())
        c.hosts.push_back(host);
    shrinking s{c, ssh, kind, host, budget};
    for (bool changed = true; changed && s.budget > 0;) {
        changed = drop_files(s);
        for (std::size_t f = 0; f < s.c.files.size(); ++f) {
            changed |= drop_lines(s, f);
            changed |= drop_words(s, f);
        }
    }
    return s.c;
}

void write_case(const random_case& c, const std::string& home)
{
    write_files(c, home, false);
}

std::string shown_case(const random_case& c)
{
    std::string out;
    for (const config_file& file : c.files) {
        out += "  == HOME/" + file.path + "\n";
        for (const std::string& piece : pieces_of(file.bytes)) {
            std::string shown = quoted(piece.back() == '\n' ? piece.substr(0, piece.size() - 1) : piece);
            out += "  " + shown.substr(1, shown.size() - 2) + (piece.back() == '\n' ? "\n" : "  (no line feed)\n");
        }
    }
    if (!c.hosts.empty())
        out += "  host " + c.hosts[0] + "\n";
    return out;
}
