#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kestrix {

// A network file that cannot be read: the message names the file and the line.
class NeuralNetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A small fully connected feed-forward network, trained by evolution: networks are
// scored by the caller (efficiency), ordered, copied, mutated and recombined.
class NeuralNetwork {
public:
    enum class ActivationType { Tanh = 0, Sigmoid = 1, ReLU = 2, LeakyReLU = 3 };
    using Activation = float (*)(float);

    std::vector<int> layers;
    std::vector<std::vector<float>> neurons;
    std::vector<std::vector<float>> biases;
    // weights[i][j][k]: from neuron k of layer i into neuron j of layer i + 1.
    std::vector<std::vector<std::vector<float>>> weights;
    ActivationType activationType = ActivationType::Tanh;
    Activation activate = nullptr;  // unset for a type outside the four
    float efficiency = 0;

    // Random parameters in [-0.5, 0.5] from the engine's random source: every bias
    // first, in layer order, then every weight. Throws for fewer than two layers or
    // a layer without neurons.
    NeuralNetwork(std::vector<int> layers, ActivationType activationType);
    NeuralNetwork(const NeuralNetwork& other) = default;
    NeuralNetwork& operator=(const NeuralNetwork& other) = default;
    explicit NeuralNetwork(const std::filesystem::path& path);

    // Returns the output layer itself: the next run overwrites it. More inputs than
    // input neurons throw; fewer leave the rest at their previous values.
    const std::vector<float>& FeedForward(std::span<const float> inputs);

    void MutateBiases(float chance, float intensity);
    void MutateWeights(float chance, float intensity);
    // Swaps parameters with `other` (same layer sizes) where the draw allows.
    void RecombineBiases(float chance, NeuralNetwork& other);
    void RecombineWeights(float chance, NeuralNetwork& other);

    void CopyTo(NeuralNetwork& other) const;
    // By efficiency: 1 when greater or when other is missing, -1 when smaller, else 0.
    int CompareTo(const NeuralNetwork* other) const;

    // UTF-8 with a byte-order mark, line feeds, invariant numbers, 7 significant
    // digits. The file is replaced whole or not at all.
    void Save(const std::filesystem::path& path) const;
    // Throws NeuralNetworkError naming the file and line; the network is then unchanged.
    void Load(const std::filesystem::path& path);

    static Activation ActivationFor(ActivationType type);
    static const char* ActivationName(ActivationType type);

private:
    NeuralNetwork() = default;
};

}  // namespace Kestrix
