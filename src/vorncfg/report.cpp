/*
 * Writes the report in pieces: a start call puts the file and line in front, the text, number and
 * quote calls add to it, and report_end breaks the line. Nothing is held back, so one line must be
 * ended before the next is started. A single count, shared by all callers, grows with each warning
 * started and with findings added from elsewhere.
 */
#include "vorncfg/report.hpp"

#include "platform/platform.hpp"

static const char WARNING[] = "warning: ";

static long findings;

void report_text(const char* text)
{
    platform_write(PLATFORM_STDOUT, text);
}

void report_number(long number)
{
    // Filled from the end. A 64-bit number needs at most 19 digits, a sign and the zero byte.
    char digits[24];
    char* p = digits + sizeof digits;
    *--p = '\0';
    // Negating as unsigned also works for the lowest long, whose positive value does not fit in a
    // long.
    unsigned long n = number < 0 ? 0ul - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (number < 0)
        *--p = '-';
    report_text(p);
}

void report_start(const char* file, long line)
{
    report_text(file);
    report_text(":");
    if (line != 0) {
        report_number(line);
        report_text(":");
    }
    report_text(" ");
}

void report_warning_start(const char* file, long line)
{
    ++findings;
    report_start(file, line);
    report_text(WARNING);
}

void report_quoted(const char* text)
{
    report_text("'");
    report_text(text);
    report_text("'");
}

void report_end()
{
    report_text("\n");
}

long report_findings()
{
    return findings;
}

void report_add_findings(long count)
{
    findings += count;
}

void reset_report()
{
    findings = 0;
}
