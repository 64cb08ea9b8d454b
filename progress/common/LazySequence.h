#pragma once
// A sequence of entries that reads its source when it is stepped: every enumeration runs the query
// afresh at its first step and hands out copies, so a caller that changes an entry changes nothing
// stored and a later enumeration sees the latest state.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class LazySequence {
public:
    using Fetch = std::function<std::vector<T>()>;

    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        T operator*() const { return (*items_)[index_]; }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        void operator++(int) { ++index_; }
        bool operator==(const iterator& o) const {
            return AtEnd() ? o.AtEnd() : (!o.AtEnd() && items_ == o.items_ && index_ == o.index_);
        }

    private:
        friend class LazySequence;
        iterator(std::shared_ptr<const std::vector<T>> items) : items_(std::move(items)) {}
        bool AtEnd() const { return !items_ || index_ >= items_->size(); }
        std::shared_ptr<const std::vector<T>> items_;
        size_t index_ = 0;
    };

    explicit LazySequence(Fetch fetch) : fetch_(std::move(fetch)) {}

    iterator begin() const { return iterator(std::make_shared<const std::vector<T>>(fetch_())); }
    iterator end() const { return {}; }
    // One enumeration collected into a list.
    std::vector<T> ToList() const { return fetch_(); }

private:
    Fetch fetch_;
};
