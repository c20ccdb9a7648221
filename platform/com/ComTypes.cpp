/*
 * Compares identifiers field by field and writes them as brace-enclosed lower-case hexadecimal
 * text.
 */
#include "ComTypes.h"

#include <cstdio>
#include <cstring>

bool operator==(const GUID &A, const GUID &B)
{
    return A.Data1 == B.Data1 && A.Data2 == B.Data2 && A.Data3 == B.Data3 &&
           std::memcmp(A.Data4, B.Data4, sizeof A.Data4) == 0;
}

std::string ComGuidToString(const GUID &Id)
{
    // The text takes 38 characters (32 digits, four hyphens, two braces) and a terminating zero,
    // so 39 of the 40 bytes are used.
    char text[40];
    std::snprintf(text, sizeof text,
                  "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", Id.Data1,
                  unsigned{Id.Data2}, unsigned{Id.Data3}, unsigned{Id.Data4[0]},
                  unsigned{Id.Data4[1]}, unsigned{Id.Data4[2]}, unsigned{Id.Data4[3]},
                  unsigned{Id.Data4[4]}, unsigned{Id.Data4[5]}, unsigned{Id.Data4[6]},
                  unsigned{Id.Data4[7]});
    return text;
}
