#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// A name generator for a parameterised suite whose cases print themselves (PrintTo): what a case
// prints, letters and digits kept and every run of anything else as one '_', then its index
// (which keeps two cases that print alike apart). The name stays the same from one build to the
// next, so a failed case can be run again by name.
struct PrintedCaseName
{
    template <class TCase>
    std::string operator()(const ::testing::TestParamInfo<TCase> &Info) const
    {
        std::string Name;
        for (const char C : ::testing::PrintToString(Info.param)) {
            if (std::isalnum(static_cast<unsigned char>(C)))
                Name += C;
            else if (!Name.empty() && Name.back() != '_')
                Name += '_';
        }
        if (!Name.empty() && Name.back() != '_')
            Name += '_';
        return Name + std::to_string(Info.index);
    }
};
