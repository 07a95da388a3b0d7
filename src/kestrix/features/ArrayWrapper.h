#pragma once

#include "kestrix/features/InvariantText.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <list>
#include <numeric>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Kestrix {

// An array of any rank, stored row-major (the last index varies fastest).
template <typename T>
class MultiArray {
public:
    using element_type = T;

    MultiArray() = default;
    // Lengths are checked before Count, whose cast to size_t would turn -1 into a huge number.
    explicit MultiArray(std::vector<int> lengths_) : lengths(std::move(lengths_)) {
        for (int n : lengths)
            if (n < 0) throw std::invalid_argument("array length below zero");
        data.resize(Count(lengths));
    }

    int Rank() const { return static_cast<int>(lengths.size()); }
    int GetLength(int dimension) const { return lengths.at(dimension); }
    size_t Size() const { return data.size(); }

    template <typename... I>
    T& At(I... index) {
        return data.at(Offset({static_cast<int>(index)...}));
    }
    template <typename... I>
    const T& At(I... index) const {
        return data.at(Offset({static_cast<int>(index)...}));
    }

    // Saturates instead of wrapping, so stored lengths whose product overflows never match.
    static size_t Count(const std::vector<int>& lengths) {
        size_t n = 1;
        for (int l : lengths) {
            if (l <= 0) return 0;
            n = n > SIZE_MAX / static_cast<size_t>(l) ? SIZE_MAX : n * static_cast<size_t>(l);
        }
        return n;
    }

    // The shape counts too: 2 by 3 and 3 by 2 differ even with the same data.
    bool operator==(const MultiArray&) const = default;

    // Code that fills these two directly, as ToArray does, must keep data.size() equal to
    // Count(lengths), because Offset checks against the lengths alone.
    std::vector<int> lengths;
    std::vector<T> data;

private:
    size_t Offset(std::initializer_list<int> index) const {
        if (index.size() != lengths.size()) throw std::out_of_range("wrong number of indices");
        size_t offset = 0;
        size_t d = 0;
        for (int i : index) {
            // Each index is checked against its own length. In a 2 by 3 array (0, 3) would
            // otherwise give offset 3, which exists but belongs to (1, 0).
            if (i < 0 || i >= lengths[d]) throw std::out_of_range("array index out of range");
            // For (1, 2) in a 2 by 3 array the offset goes 0 * 2 + 1 = 1, then 1 * 3 + 2 = 5, the
            // last of six.
            offset = offset * static_cast<size_t>(lengths[d]) + static_cast<size_t>(i);
            ++d;
        }
        return offset;
    }
};

// These traits choose the branch in TypeName, ElementToText and ElementFromText, so a container
// added here needs a matching branch in all three.
template <typename T>
struct IsMultiArray : std::false_type {};
template <typename T>
struct IsMultiArray<MultiArray<T>> : std::true_type {};

template <typename T>
struct IsList : std::false_type {};
template <typename T, typename A>
struct IsList<std::vector<T, A>> : std::true_type {};
template <typename T, typename A>
struct IsList<std::list<T, A>> : std::true_type {};

// A JSON text that does not fit the type asked for.
class JsonShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The record an array is stored as: every element as text, the shape and the
// element type, so that it can be rebuilt.
struct ArrayWrapper {
    std::vector<std::string> values;
    std::vector<int> lengths;
    std::string elementTypeName;

    friend void to_json(nlohmann::json& j, const ArrayWrapper& w) {
        j = nlohmann::json{
            {"values", w.values}, {"lengths", w.lengths}, {"elementTypeName", w.elementTypeName}};
    }
    // Lengths are read as whole numbers in range; the JSON library would cast any other
    // number to int as it stands.
    friend void from_json(const nlohmann::json& j, ArrayWrapper& w) {
        j.at("values").get_to(w.values);
        j.at("elementTypeName").get_to(w.elementTypeName);
        const nlohmann::json& lengths = j.at("lengths");
        if (!lengths.is_array()) throw JsonShapeError("the stored array's lengths are not a list");
        w.lengths.clear();
        for (const nlohmann::json& n : lengths) {
            bool fits = n.is_number_unsigned()  ? n.get<uint64_t>() <= INT32_MAX
                        : n.is_number_integer() ? n.get<int64_t>() >= 0 && n.get<int64_t>() <= INT32_MAX
                                                : false;
            if (!fits)
                throw JsonShapeError("the stored array has a length that is no whole number from 0 to " +
                                     std::to_string(INT32_MAX));
            w.lengths.push_back(n.get<int>());
        }
    }

    template <typename T>
    static ArrayWrapper From(const MultiArray<T>& array);
    // Rebuilds the array; fails when the wrapper holds another element type or shape.
    template <typename T>
    MultiArray<T> ToArray() const;

    template <typename T>
    static std::string ElementToText(const T& value);
    template <typename T>
    static T ElementFromText(const std::string& text);
    template <typename T>
    static std::string TypeName();
};

std::string DemangledName(const std::type_info& type);

// Names are built from the inside out and compared literally by ToArray, so changing one shuts out
// records already stored. Vectors and std::lists share the name "list<...>", so either can be read
// back as the other.
template <typename T>
std::string ArrayWrapper::TypeName() {
    if constexpr (IsMultiArray<T>::value)
        return TypeName<typename T::element_type>() + "[]";
    else if constexpr (IsList<T>::value)
        return "list<" + TypeName<typename T::value_type>() + ">";
    else if constexpr (IsCommonType<T>::value)
        return InvariantText::NameOf<T>();
    else
        return DemangledName(typeid(T));
}

template <typename T>
std::string ArrayWrapper::ElementToText(const T& value) {
    if constexpr (IsMultiArray<T>::value) {
        return nlohmann::json(From(value)).dump();
    } else if constexpr (IsList<T>::value) {
        using E = typename T::value_type;
        // A list is stored as an array of rank 1, so it needs no format of its own.
        MultiArray<E> array({static_cast<int>(value.size())});
        std::copy(value.begin(), value.end(), array.data.begin());
        return nlohmann::json(From(array)).dump();
    } else if constexpr (IsCommonType<T>::value) {
        return InvariantText::ToText(value);
    } else {
        return nlohmann::json(value).dump();
    }
}

template <typename T>
T ArrayWrapper::ElementFromText(const std::string& text) {
    if constexpr (IsMultiArray<T>::value || IsList<T>::value) {
        ArrayWrapper inner;
        // Only parsing is covered here. ToArray, called after it, throws JsonShapeError by itself
        // when type or shape is wrong.
        try {
            inner = nlohmann::json::parse(text).get<ArrayWrapper>();
        } catch (const nlohmann::json::exception& e) {
            throw JsonShapeError(std::string("not a stored array: ") + e.what());
        }
        if constexpr (IsMultiArray<T>::value) {
            return inner.ToArray<typename T::element_type>();
        } else {
            using E = typename T::value_type;
            MultiArray<E> array = inner.ToArray<E>();
            // Without this check a 2 by 3 array would come back as a flat list of six.
            if (array.Rank() != 1) throw JsonShapeError("a stored list must have rank 1");
            return T(array.data.begin(), array.data.end());
        }
    } else if constexpr (IsCommonType<T>::value) {
        return InvariantText::FromText<T>(text);
    } else {
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw JsonShapeError("cannot read " + DemangledName(typeid(T)) + " from JSON: " + e.what());
        }
    }
}

template <typename T>
ArrayWrapper ArrayWrapper::From(const MultiArray<T>& array) {
    ArrayWrapper w;
    w.lengths = array.lengths;
    w.elementTypeName = TypeName<T>();
    w.values.reserve(array.data.size());
    for (const T& v : array.data) w.values.push_back(ElementToText(v));
    return w;
}

template <typename T>
MultiArray<T> ArrayWrapper::ToArray() const {
    if (elementTypeName != TypeName<T>())
        throw JsonShapeError("the stored array holds " + elementTypeName + ", not " + TypeName<T>());
    // This has to come before Count: lengths of -1 and -1 wrap around to a product of 1 and would
    // match a record with one value.
    for (int n : lengths)
        if (n < 0) throw JsonShapeError("the stored array has a length below zero");
    if (MultiArray<T>::Count(lengths) != values.size())
        throw JsonShapeError("the stored array's lengths do not match its " + std::to_string(values.size()) +
                             " values");
    // Starts empty and appends, so each element is made straight from its text. If one fails, the
    // exception leaves and no partly filled array is returned.
    MultiArray<T> array;
    array.lengths = lengths;
    array.data.reserve(values.size());
    for (const auto& v : values) array.data.push_back(ElementFromText<T>(v));
    return array;
}

}  // namespace Kestrix
