#pragma once
// A content file that cannot be loaded: the message names the file and the JSON path
// ("content/levels/level_03.json: /roads/2/points/1: expected an array of 3 numbers") or, for
// malformed JSON, the file, line and column. Only loading throws it; play never does.

#include <stdexcept>

namespace engine {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
