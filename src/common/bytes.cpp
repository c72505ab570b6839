#include "common/bytes.hpp"

#include "platform/platform.hpp"

std::size_t text_length(const char* text)
{
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

char* text_copy(char* target, const char* source)
{
    std::size_t i = 0;
    do
        target[i] = source[i];
    while (source[i++] != '\0');
    return target;
}

const char* text_find_first(const char* text, char byte)
{
    for (; *text != '\0'; ++text)
        if (*text == byte)
            return text;
    return nullptr;
}

char* text_find_first(char* text, char byte)
{
    return const_cast<char*>(text_find_first(static_cast<const char*>(text), byte));
}

char* text_find_last(char* text, char byte)
{
    char* found = nullptr;
    for (; *text != '\0'; ++text)
        if (*text == byte)
            found = text;
    return found;
}

bool text_equal(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

bool text_equal_folded(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        char x = letter_upper(*a);
        char y = letter_upper(*b);
        if (x != y)
            return 0;
        if (x == '\0')
            return 1;
    }
}

char* text_duplicate(const char* text)
{
    char* copy = static_cast<char*>(platform_alloc(text_length(text) + 1));
    if (copy != nullptr)
        text_copy(copy, text);
    return copy;
}

char* decimal_digits(unsigned long number, char* end)
{
    *end = '\0';
    do
        *--end = static_cast<char>('0' + number % 10);
    while ((number /= 10) != 0);
    return end;
}
