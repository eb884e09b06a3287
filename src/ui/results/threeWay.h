#pragma once
// The comparers of the result lists return a negative number, zero or a positive number.

// -1, 0 or 1 as a is smaller than, equal to or greater than b.
template <class T> int ThreeWay(const T& a, const T& b) {
    return int(b < a) - int(a < b);
}
