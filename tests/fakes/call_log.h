#pragma once
// Where a fake writes the calls that take part in an order a test checks.
// Unset, nothing is written; several fakes may share one list.
#include <string>
#include <utility>
#include <vector>

namespace quorvane::fakes {

struct CallLog {
    std::vector<std::string>* to = nullptr;

    void record(std::string call) const {
        if (to != nullptr) to->push_back(std::move(call));
    }
};

}  // namespace quorvane::fakes
