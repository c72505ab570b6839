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

random_case shrink_case(random_case c, const std::string& ssh, const std::string& kind, const std::string& host,
                        int budget)
{
    c.hosts.clear();
    if (!host.empty())
        c.hosts.push_back(host);
    for (bool changed = true; changed && budget > 0;) {
        changed = false;
        // Files no longer needed: a missing Include is still an Include.
        for (std::size_t f = c.files.size(); f-- > 1;) {
            random_case trial = c;
            trial.files.erase(trial.files.begin() + static_cast<long>(f));
            if (still_finds(trial, ssh, kind, host, budget)) {
                c = trial;
                changed = true;
            }
        }
        for (std::size_t f = 0; f < c.files.size(); ++f) {
            std::vector<std::string> pieces = pieces_of(c.files[f].bytes);
            for (std::size_t i = pieces.size(); i-- > 0;) {
                std::vector<std::string> fewer = pieces;
                fewer.erase(fewer.begin() + static_cast<long>(i));
                random_case trial = c;
                trial.files[f].bytes.clear();
                for (const std::string& piece : fewer)
                    trial.files[f].bytes += piece;
                if (still_finds(trial, ssh, kind, host, budget)) {
                    c = trial;
                    pieces = fewer;
                    changed = true;
                }
            }
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                std::size_t body = pieces[i].find_last_not_of("\r\n");
                std::string end = body == std::string::npos ? pieces[i] : pieces[i].substr(body + 1);
                std::vector<std::string> words = words_with_blanks(pieces[i].substr(0, pieces[i].size() - end.size()));
                for (std::size_t w = words.size(); w-- > 0 && words.size() > 1;) {
                    std::vector<std::string> fewer = words;
                    fewer.erase(fewer.begin() + static_cast<long>(w));
                    std::string line;
                    for (const std::string& word : fewer)
                        line += word;
                    random_case trial = c;
                    std::vector<std::string> trial_pieces = pieces;
                    trial_pieces[i] = line + end;
                    trial.files[f].bytes.clear();
                    for (const std::string& piece : trial_pieces)
                        trial.files[f].bytes += piece;
                    if (still_finds(trial, ssh, kind, host, budget)) {
                        c = trial;
                        pieces = trial_pieces;
                        words = fewer;
                        changed = true;
                    }
                }
            }
        }
    }
    return c;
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
