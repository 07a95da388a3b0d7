#include "kestrix/features/NeuralNetwork.h"

#include "kestrix/tools/Tools.h"

#include "engine/base/Random.h"
#include "engine/core/FromChars.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace Kestrix {

namespace {

// The UTF-8 byte-order mark. Save writes it first and LineReader drops it, since it would
// otherwise stick to the first layer size.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Two layers are the minimum because the first only holds inputs: biases and weights have one
// entry fewer than layers.
void CheckLayers(const std::vector<int>& layers) {
    if (layers.size() < 2) throw std::invalid_argument("a network needs at least two layers");
    for (int n : layers)
        if (n < 1) throw std::invalid_argument("every layer needs at least one neuron");
}

}  // namespace

// Has no default case: a value outside the four, which Load can produce from a number, falls out
// of the switch and gives null. FeedForward checks for that null before calling.
NeuralNetwork::Activation NeuralNetwork::ActivationFor(ActivationType type) {
    switch (type) {
        case ActivationType::Tanh:
            return &Tools::Tanh;
        case ActivationType::Sigmoid:
            return &Tools::Sigmoid;
        case ActivationType::ReLU:
            return &Tools::ReLU;
        case ActivationType::LeakyReLU:
            return &Tools::LeakyReLU;
    }
    return nullptr;
}

// These words are also the file format: Save writes them and Load compares against them, so
// renaming one makes files that contain the old word unreadable.
const char* NeuralNetwork::ActivationName(ActivationType type) {
    switch (type) {
        case ActivationType::Tanh:
            return "Tanh";
        case ActivationType::Sigmoid:
            return "Sigmoid";
        case ActivationType::ReLU:
            return "ReLU";
        case ActivationType::LeakyReLU:
            return "LeakyReLU";
    }
    return nullptr;
}

NeuralNetwork::NeuralNetwork(std::vector<int> layers_, ActivationType type) : layers(std::move(layers_)) {
    CheckLayers(layers);
    const size_t L = layers.size();
    neurons.resize(L);
    // Zeroed, so a first run with fewer inputs than input neurons sees 0 in the rest.
    for (size_t i = 0; i < L; ++i) neurons[i].assign(static_cast<size_t>(layers[i]), 0.0f);
    biases.resize(L - 1);
    // Swapping this loop with the weights loop would give different networks for the same random
    // sequence.
    for (size_t i = 0; i + 1 < L; ++i) {
        biases[i].resize(static_cast<size_t>(layers[i + 1]));
        for (float& b : biases[i]) b = engine::Random::Range(-0.5f, 0.5f);
    }
    weights.resize(L - 1);
    for (size_t i = 0; i + 1 < L; ++i) {
        // One row per receiving neuron, one column per sending neuron, so FeedForward can walk a
        // row straight through in memory.
        weights[i].resize(static_cast<size_t>(layers[i + 1]));
        for (auto& row : weights[i]) {
            row.resize(static_cast<size_t>(layers[i]));
            for (float& w : row) w = engine::Random::Range(-0.5f, 0.5f);
        }
    }
    activationType = type;
    activate = ActivationFor(type);
}

// The members hold only their defaults until Load assigns a complete network; if it throws, no
// object comes into being.
NeuralNetwork::NeuralNetwork(const std::filesystem::path& path) {
    Load(path);
}

// Each neuron becomes activate(sum of weight * input + bias). With weights 0.5 and -0.25, inputs 2
// and 4 and bias 0.1, the sum is 1 - 1 + 0.1, so activate receives 0.1. Input neurons take their
// values as given, without activation.
const std::vector<float>& NeuralNetwork::FeedForward(std::span<const float> inputs) {
    if (inputs.size() > neurons[0].size())
        throw std::out_of_range(
            fmt::format("{} inputs for {} input neurons", inputs.size(), neurons[0].size()));
    if (!activate) throw std::logic_error("the network has no activation function");
    for (size_t k = 0; k < inputs.size(); ++k) neurons[0][k] = inputs[k];
    for (size_t i = 1; i < neurons.size(); ++i) {
        const std::vector<float>& in = neurons[i - 1];
        std::vector<float>& out = neurons[i];
        // Index i - 1 because weights and biases belong to the gap before layer i. The raw row
        // pointers below carry no length, so each row must hold at least n weights.
        const auto& w = weights[i - 1];
        const auto& b = biases[i - 1];
        const size_t n = in.size();
        const float* x = in.data();
        size_t j = 0;
        // Four neurons at a time: each sum still runs in order of k, but the four
        // chains of additions overlap instead of waiting on each other.
        for (; j + 4 <= out.size(); j += 4) {
            const float *r0 = w[j].data(), *r1 = w[j + 1].data(), *r2 = w[j + 2].data(),
                        *r3 = w[j + 3].data();
            float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
            for (size_t k = 0; k < n; ++k) {
                s0 += r0[k] * x[k];
                s1 += r1[k] * x[k];
                s2 += r2[k] * x[k];
                s3 += r3[k] * x[k];
            }
            out[j] = activate(s0 + b[j]);
            out[j + 1] = activate(s1 + b[j + 1]);
            out[j + 2] = activate(s2 + b[j + 2]);
            out[j + 3] = activate(s3 + b[j + 3]);
        }
        // The neurons left over from the groups of four: with 10 outputs, the loop above handles 0
        // to 7 and this one 8 and 9.
        for (; j < out.size(); ++j) {
            const float* row = w[j].data();
            float s = 0;
            for (size_t k = 0; k < n; ++k) s += row[k] * x[k];
            out[j] = activate(s + b[j]);
        }
    }
    return neurons.back();
}

// Every bias gets its own draw against chance, and a second draw for the change only when the
// first one passes. The change is added to the old value and the result is not clamped, so
// repeated mutation can leave the starting range.
void NeuralNetwork::MutateBiases(float chance, float intensity) {
    for (auto& layer : biases)
        for (float& b : layer)
            if (chance >= engine::Random::Value()) b += engine::Random::Range(-intensity, intensity);
}

void NeuralNetwork::MutateWeights(float chance, float intensity) {
    for (auto& layer : weights)
        for (auto& row : layer)
            for (float& w : row)
                if (chance >= engine::Random::Value()) w += engine::Random::Range(-intensity, intensity);
}

namespace {
// The recombine loops take their bounds from this network and index the other with them, so a
// smaller partner would be read out of range.
void CheckSameShape(const NeuralNetwork& a, const NeuralNetwork& b) {
    if (a.layers != b.layers) throw std::invalid_argument("recombining networks of different layer sizes");
}
}  // namespace

// An exchange, not a copy: both networks change, and together they still hold the same values. The
// efficiency of each stays as it was and no longer describes the changed network.
void NeuralNetwork::RecombineBiases(float chance, NeuralNetwork& other) {
    CheckSameShape(*this, other);
    for (size_t i = 0; i < biases.size(); ++i)
        for (size_t j = 0; j < biases[i].size(); ++j)
            if (chance >= engine::Random::Value()) std::swap(biases[i][j], other.biases[i][j]);
}

void NeuralNetwork::RecombineWeights(float chance, NeuralNetwork& other) {
    CheckSameShape(*this, other);
    for (size_t i = 0; i < weights.size(); ++i)
        for (size_t j = 0; j < weights[i].size(); ++j)
            for (size_t k = 0; k < weights[i][j].size(); ++k)
                if (chance >= engine::Random::Value()) std::swap(weights[i][j][k], other.weights[i][j][k]);
}

// The vectors are copied by value, so the two networks share nothing afterwards. The neuron values
// and efficiency go along too.
void NeuralNetwork::CopyTo(NeuralNetwork& other) const {
    if (&other != this) other = *this;
}

int NeuralNetwork::CompareTo(const NeuralNetwork* other) const {
    if (!other) return 1;
    if (efficiency > other->efficiency) return 1;
    if (efficiency < other->efficiency) return -1;
    return 0;
}

// ---- the file ----

namespace {

// Seven digits keep the file short: 1/3 is written as 0.3333333. A value read back may differ from
// the saved one in its last bits.
std::string Number(float v) {
    return fmt::format("{:.7g}", v);
}

// Spaces go between values only, since LineReader::Numbers treats the empty entry after a trailing
// space as an error.
template <typename V>
void AppendLine(std::string& out, const V& values) {
    bool first = true;
    for (auto v : values) {
        if (!first) out += ' ';
        first = false;
        if constexpr (std::is_same_v<decltype(v), int>)
            out += std::to_string(v);
        else
            out += Number(v);
    }
    out += '\n';
}

class LineReader {
public:
    LineReader(std::string display, std::string text) : file(std::move(display)) {
        std::string_view rest(text);
        if (rest.substr(0, kBom.size()) == kBom) rest.remove_prefix(kBom.size());
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines.emplace_back(line);
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }

    const std::string& Next(const char* what) {
        if (index >= lines.size()) Fail(index + 1, fmt::format("the file ends where {} should be", what));
        return lines[index++];
    }
    int LineNumber() const { return static_cast<int>(index); }

    [[noreturn]] void Fail(size_t line, const std::string& message) const {
        throw NeuralNetworkError(fmt::format("{}:{}: {}", file, line, message));
    }

    template <typename T>
    std::vector<T> Numbers(const char* what) {
        const std::string& line = Next(what);
        std::vector<T> out;
        std::string_view rest(line);
        // Values are separated by single spaces: an empty entry is an error.
        while (true) {
            size_t end = rest.find(' ');
            std::string_view token = rest.substr(0, end);
            T value{};
            auto r = engine::FromChars(token.data(), token.data() + token.size(), value);
            if (token.empty() || r.ec != std::errc() || r.ptr != token.data() + token.size())
                Fail(index, fmt::format("\"{}\" in {} is not a number", token, what));
            out.push_back(value);
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        return out;
    }

private:
    std::string file;
    std::vector<std::string> lines;
    size_t index = 0;
};

}  // namespace

// Line order is the format, and Load reads in the same order: layer sizes, one line per neuron
// layer, one per bias layer, one per weight row, the activation type, the efficiency. For layers
// {3, 5, 2} that makes 1 + 3 + 2 + 7 + 1 + 1 = 15 lines.
void NeuralNetwork::Save(const std::filesystem::path& path) const {
    std::string text(kBom);
    AppendLine(text, layers);
    for (auto& layer : neurons) AppendLine(text, layer);
    for (auto& layer : biases) AppendLine(text, layer);
    for (auto& layer : weights)
        for (auto& row : layer) AppendLine(text, row);
    const char* name = ActivationName(activationType);
    // A type without a name is stored as its number, which Load accepts in place of a name.
    text += name ? std::string(name) : std::to_string(static_cast<int>(activationType));
    text += '\n';
    text += Number(efficiency);
    text += '\n';

    // Written beside the file and renamed over it, so a failure never leaves half a network.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed before the check, because buffered data may reach the disk only now and fail
        // there. A file that could not be opened also ends up in this check.
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            throw NeuralNetworkError(path.string() + ": cannot be written");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw NeuralNetworkError(path.string() + ": cannot be replaced: " + ec.message());
    }
}

void NeuralNetwork::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw NeuralNetworkError(path.string() + ": cannot be opened");
    std::stringstream buffer;
    buffer << in.rdbuf();
    LineReader reader(path.string(), buffer.str());

    // Read into a copy: a file that fails halfway leaves this network as it was.
    NeuralNetwork n;
    n.layers = reader.Numbers<int>("the layer sizes");
    const int sizesLine = reader.LineNumber();
    if (n.layers.size() < 2)
        reader.Fail(static_cast<size_t>(sizesLine), "a network needs at least two layers");
    for (int size : n.layers)
        if (size < 1) reader.Fail(static_cast<size_t>(sizesLine), "every layer needs at least one neuron");
    const size_t L = n.layers.size();

    // Lengths must match the layer sizes, or running the network would read past them.
    auto expect = [&](size_t got, int want, const char* what) {
        if (got != static_cast<size_t>(want))
            reader.Fail(static_cast<size_t>(reader.LineNumber()),
                        fmt::format("{} has {} values, the layer sizes ask for {}", what, got, want));
    };
    for (size_t i = 0; i < L; ++i) {
        n.neurons.push_back(reader.Numbers<float>("a layer of neurons"));
        expect(n.neurons.back().size(), n.layers[i], "this layer of neurons");
    }
    for (size_t i = 0; i + 1 < L; ++i) {
        n.biases.push_back(reader.Numbers<float>("a layer of biases"));
        expect(n.biases.back().size(), n.layers[i + 1], "this layer of biases");
    }
    n.weights.resize(L - 1);
    // Rows are grouped by receiving neuron, so layer i + 1 sets how many lines are read and layer
    // i how long each must be.
    for (size_t i = 0; i + 1 < L; ++i)
        for (int j = 0; j < n.layers[i + 1]; ++j) {
            n.weights[i].push_back(reader.Numbers<float>("a row of weights"));
            expect(n.weights[i].back().size(), n.layers[i], "this row of weights");
        }

    const std::string& name = reader.Next("the activation type");
    bool known = false;
    // Only named types are tried: ActivationName gives null for others, and a string must not be
    // compared with null.
    for (auto t :
         {ActivationType::Tanh, ActivationType::Sigmoid, ActivationType::ReLU, ActivationType::LeakyReLU})
        if (name == ActivationName(t)) {
            n.activationType = t;
            known = true;
        }
    if (!known) {
        int value = 0;
        auto r = std::from_chars(name.data(), name.data() + name.size(), value);
        if (name.empty() || r.ec != std::errc() || r.ptr != name.data() + name.size())
            reader.Fail(static_cast<size_t>(reader.LineNumber()),
                        fmt::format("\"{}\" is not an activation type", name));
        // Any whole number is taken, not just 0 to 3. Outside that range activate becomes null, so
        // the network loads but FeedForward throws.
        n.activationType = static_cast<ActivationType>(value);
    }
    n.activate = ActivationFor(n.activationType);

    // Read through Numbers to get the same strict parsing and line-numbered errors; the size check
    // then refuses a second value on the line.
    auto efficiency = reader.Numbers<float>("the efficiency");
    if (efficiency.size() != 1)
        reader.Fail(static_cast<size_t>(reader.LineNumber()), "the efficiency must be one number");
    n.efficiency = efficiency[0];
    *this = std::move(n);
}

}  // namespace Kestrix
