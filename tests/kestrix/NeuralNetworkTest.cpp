/*
 * Checks a small feed-forward network: its shape, its arithmetic, its random start, its mutation
 * and recombination, and its text file format. Expected outputs are worked out from hand-set
 * parameters, while random values are made repeatable by seeding the engine's shared generator.
 * The file tests save into a scratch folder, read the bytes back and damage them line by line.
 * They hold both directions to one rule: a failed load leaves the network as it was, and a failed
 * save leaves the old file as it was.
 */
#include "kestrix/features/NeuralNetwork.h"
#include "kestrix/tools/Tools.h"

#include "engine/base/Random.h"

#include "../engine/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

using namespace Kestrix;
using Type = NeuralNetwork::ActivationType;

namespace {

// Gives each test its own folder, named with a random number so that parallel runs do not meet,
// and removes it afterwards. The generator is seeded because constructing a network draws from it.
class NetworkFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("kestrix-nn-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        engine::Random::Seed(11);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Binary mode hands over the byte order mark and line ends exactly as they are on disk.
    std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    std::filesystem::path dir;
};

// With no bias and no weight the sum at each neuron is 0, whatever the input, so the output is the
// activation function's value at 0.
void ZeroParameters(NeuralNetwork& n) {
    for (auto& l : n.biases) std::fill(l.begin(), l.end(), 0.0f);
    for (auto& l : n.weights)
        for (auto& r : l) std::fill(r.begin(), r.end(), 0.0f);
}

}  // namespace

TEST_F(NetworkFiles, TwoThreeOneHasItsShapeAndATwelveLineFile) {
    NeuralNetwork n({2, 3, 1}, Type::Tanh);
    ASSERT_EQ(n.biases.size(), 2u);
    // There is one bias for each neuron outside the input layer, 3 + 1 here.
    EXPECT_EQ(n.biases[0].size() + n.biases[1].size(), 4u);
    // weights[i][j][k] leads from neuron k of layer i to neuron j of layer i + 1, so the outer
    // size is the receiving layer's.
    EXPECT_EQ(n.weights[0].size(), 3u);
    EXPECT_EQ(n.weights[0][0].size(), 2u);
    EXPECT_EQ(n.weights[1].size(), 1u);
    EXPECT_EQ(n.weights[1][0].size(), 3u);

    n.Save(dir / "net.txt");
    std::string text = Read(dir / "net.txt");
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    // One line for the layer sizes, three with a number per neuron of each layer, two of biases,
    // four of weights (one per receiving neuron), then the activation type and the efficiency: 1 +
    // 3 + 2 + 4 + 1 + 1 = 12.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 12);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.substr(3, 6), "2 3 1\n");
    EXPECT_NE(text.find("\nTanh\n0\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "net.txt.tmp"));
}

TEST(NeuralNetwork, RandomDrawsGoBiasesFirstThenWeights) {
    engine::Random::Seed(5);
    std::vector<float> draws;
    // Four biases and 2 * 3 + 3 * 1 = 9 weights. Seeding again below gives the constructor this
    // same sequence, so a change in its drawing order would change the networks that a given seed
    // produces.
    for (int i = 0; i < 4 + 9; ++i) draws.push_back(engine::Random::Range(-0.5f, 0.5f));
    engine::Random::Seed(5);
    NeuralNetwork n({2, 3, 1}, Type::ReLU);
    EXPECT_EQ(n.biases[0], (std::vector<float>{draws[0], draws[1], draws[2]}));
    EXPECT_EQ(n.biases[1][0], draws[3]);
    EXPECT_EQ(n.weights[0][0], (std::vector<float>{draws[4], draws[5]}));
    EXPECT_EQ(n.weights[1][0][2], draws[12]);
    for (float d : draws) {
        EXPECT_GE(d, -0.5f);
        EXPECT_LE(d, 0.5f);
    }
}

TEST(NeuralNetwork, ActivationsAndZeroParameters) {
    struct Case {
        Type type;
        float output;
    } cases[] = {{Type::ReLU, 0}, {Type::Sigmoid, 0.5f}, {Type::Tanh, 0}, {Type::LeakyReLU, 0}};
    for (auto& c : cases) {
        NeuralNetwork n({3, 4, 2}, c.type);
        ZeroParameters(n);
        const float in[] = {1, -2, 3};
        const std::vector<float>& out = n.FeedForward(in);
        EXPECT_EQ(out, (std::vector<float>{c.output, c.output})) << static_cast<int>(c.type);
        // The result is the network's own output layer.
        EXPECT_EQ(&out, &n.neurons.back());
    }
    EXPECT_FLOAT_EQ(Tools::LeakyReLU(-2), -0.02f);
    EXPECT_EQ(Tools::ReLU(0), 0);
    EXPECT_EQ(Tools::Sigmoid(100), 1.0f);
    // e^100 is about 2.7e43, more than a float can hold, so the result may be a true zero or a
    // tiny number; the tolerance takes both.
    EXPECT_NEAR(Tools::Sigmoid(-100), 0.0f, 1e-30f);
}

TEST(NeuralNetwork, FeedForwardSumsWeightedInputs) {
    NeuralNetwork n({2, 1}, Type::LeakyReLU);
    n.weights[0][0] = {0.5f, -1};
    n.biases[0][0] = 0.25f;
    const float in[] = {2, 3};
    // 0.5 * 2 - 1 * 3 + 0.25 = -1.75, and the leaky slope of 0.01 makes it -0.0175.
    EXPECT_FLOAT_EQ(n.FeedForward(in)[0], -0.0175f);
    const float one[] = {4};  // the second input keeps its previous value
    // The second input is still 3: 0.5 * 4 - 3 + 0.25 = -0.75, times 0.01.
    EXPECT_FLOAT_EQ(n.FeedForward(one)[0], -0.0075f);
    const float many[] = {1, 2, 3};
    EXPECT_THROW(n.FeedForward(many), std::out_of_range);
    EXPECT_THROW(NeuralNetwork({4}, Type::Tanh), std::invalid_argument);
    n.activationType = static_cast<Type>(9);
    // The type and the function called are separate fields, so changing one means setting the
    // other. An unknown type is accepted here and fails when the network is run.
    n.activate = NeuralNetwork::ActivationFor(n.activationType);
    EXPECT_THROW(n.FeedForward(in), std::logic_error);
}

TEST_F(NetworkFiles, SaveAndLoadKeepSevenDigits) {
    NeuralNetwork n({3, 5, 2}, Type::Sigmoid);
    n.efficiency = 12.345678f;
    n.biases[0][0] = 1.0f / 3;
    n.Save(dir / "a.txt");
    NeuralNetwork back(dir / "a.txt");
    EXPECT_EQ(back.layers, n.layers);
    EXPECT_EQ(back.activationType, Type::Sigmoid);
    EXPECT_NE(back.activate, nullptr);
    EXPECT_FLOAT_EQ(back.efficiency, 12.34568f);
    EXPECT_EQ(back.biases[0][0], 0.3333333f);
    for (size_t i = 0; i < n.weights.size(); ++i)
        for (size_t j = 0; j < n.weights[i].size(); ++j)
            for (size_t k = 0; k < n.weights[i][j].size(); ++k) {
                float w = n.weights[i][j][k];
                // Rounding to seven significant digits shifts a value by at most 5e-7 of its size,
                // so the tolerance is relative to the weight.
                EXPECT_NEAR(back.weights[i][j][k], w, std::fabs(w) * 1e-6f);
            }
    // A number names an activation type too.
    std::string text = Read(dir / "a.txt");
    text.replace(text.find("Sigmoid"), 7, "2");
    Write(dir / "b.txt", text);
    EXPECT_EQ(NeuralNetwork(dir / "b.txt").activationType, Type::ReLU);
}

TEST_F(NetworkFiles, BrokenFilesNameTheFileAndLine) {
    const std::string good =
        "\xEF\xBB\xBF"
        "1 1\n0\n0\n0.5\n0.25\nTanh\n3\n";
    Write(dir / "ok.txt", good);
    EXPECT_NO_THROW(NeuralNetwork(dir / "ok.txt"));
    // Each text spoils one thing, and the number is the line to blame. A text that stops early is
    // blamed on the first line it lacks, so five lines give 6 and an empty file gives 1. The texts
    // have no byte order mark, yet errors are found on later lines, so the mark is optional.
    struct Case {
        std::string text;
        std::string where;
    } cases[] = {
        {"1 1\n0\n0\n0.5\n0.2x\nTanh\n3\n", ":5:"},
        {"1 1\n0\n0\n0.5\n0.25\nTan\n3\n", ":6:"},
        {"1  1\n0\n0\n0.5\n0.25\nTanh\n3\n", ":1:"},
        {"1 1\n0\n0\n0.5\n0.25\n", ":6:"},
        {"1 1\n0 0\n0\n0.5\n0.25\nTanh\n3\n", ":2:"},
        {"1 1\n0\n0\n0.5\n0.25 1\nTanh\n3\n", ":5:"},
        {"1\n0\n", ":1:"},
        {"", ":1:"},
    };
    for (auto& c : cases) {
        Write(dir / "bad.txt", c.text);
        // Starts from a good network for each row, so the values 3 and 0.25 checked below can come
        // from nowhere but ok.txt.
        NeuralNetwork n(dir / "ok.txt");
        try {
            n.Load(dir / "bad.txt");
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const NeuralNetworkError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("bad.txt" + c.where), std::string::npos) << message;
        }
        // Nothing of the broken file reached the network.
        EXPECT_FLOAT_EQ(n.efficiency, 3);
        EXPECT_FLOAT_EQ(n.weights[0][0][0], 0.25f);
    }
    EXPECT_THROW(NeuralNetwork(dir / "missing.txt"), NeuralNetworkError);
}

TEST(NeuralNetwork, MutationRecombinationCopyAndOrder) {
    engine::Random::Seed(3);
    NeuralNetwork a({4, 3, 2}, Type::Tanh), b({4, 3, 2}, Type::Tanh);
    auto weights = a.weights;
    a.MutateWeights(1, 0);
    // A strength of 0 must leave the weights exactly equal, even though the chance of 1 selects
    // them all.
    EXPECT_EQ(a.weights, weights);
    a.MutateBiases(1, 0.1f);
    a.MutateWeights(1, 0.1f);
    EXPECT_NE(a.weights, weights);

    auto aBiases = a.biases, bBiases = b.biases;
    // At a chance of 1 the two networks swap all their biases; the argument is changed as well as
    // the object.
    a.RecombineBiases(1, b);
    EXPECT_EQ(a.biases, bBiases);
    EXPECT_EQ(b.biases, aBiases);
    NeuralNetwork odd({4, 2}, Type::Tanh);
    EXPECT_THROW(a.RecombineWeights(1, odd), std::invalid_argument);

    NeuralNetwork copy({1, 1}, Type::ReLU);
    a.efficiency = 3;
    // The target takes over the source's shape, so {1, 1} becomes {4, 3, 2}. Its weights are its
    // own: the change on the next line must not show in the source.
    a.CopyTo(copy);
    copy.weights[0][0][0] += 1;
    EXPECT_NE(copy.weights[0][0][0], a.weights[0][0][0]);
    EXPECT_EQ(copy.layers, a.layers);
    EXPECT_EQ(copy.activate, a.activate);

    b.efficiency = 5;
    EXPECT_EQ(a.CompareTo(&b), -1);
    EXPECT_EQ(b.CompareTo(&a), 1);
    EXPECT_EQ(a.CompareTo(nullptr), 1);
    b.efficiency = std::nanf("");
    // NaN is neither less nor greater than 3, so the two count as equal.
    EXPECT_EQ(a.CompareTo(&b), 0);
}

TEST_F(NetworkFiles, AFailedSaveLeavesTheOldFileWhole) {
    NeuralNetwork small({1, 1}, Type::Tanh);
    small.Save(dir / "net.txt");
    std::string before = Read(dir / "net.txt");
    // Its 64 * 256 + 256 * 64 = 32768 weights need far more than the 4096 bytes allowed below, so
    // the save fails while writing.
    NeuralNetwork big({64, 256, 64}, Type::Tanh);
    {
        // The limit ends with this block, before the files are examined. The old file survives
        // because the new text goes to a temporary file first, which must be gone as well.
        FileSizeLimit limit(4096);
        EXPECT_THROW(big.Save(dir / "net.txt"), NeuralNetworkError);
    }
    EXPECT_EQ(Read(dir / "net.txt"), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "net.txt.tmp"));
}
