// The CHT_ shells that make and run chains and hyper-chains in the current
// library.
#include <string>

#include "chain.h"
#include "chartcol.h"
#include "chartlib.h"
#include "chartlib_shell.h"
#include "hypchain.h"

using chartlib::Chain;
using chartlib::ChainOutcome;
using chartlib::ChartCollection;
using chartlib::ChartStatus;
using chartlib::HyperAxis;
using chartlib::HyperChain;
using namespace chartlib::shell;

namespace {

// Stores value where the caller asked for it.
void StoreIfWanted(double* destination, double value) {
    // A null destination means that the caller does not want this value, and it is skipped without
    // an error.
    if (destination != nullptr) *destination = value;
}

// A chain reports any answer, warnings included, as plain success.
CHT_status SuccessUnlessFailed(CHT_status code) {
    // Negative codes are failures and pass through unchanged. Zero and positive codes become
    // kSuccess, so a caller of these exports can't tell a warning from a clean answer by the
    // return value.
    return code >= 0 ? Code(ChartStatus::kSuccess) : code;
}

// The outcome of making a chain or hyper-chain at the interface: the new id,
// or the member id at fault with the reason.
CHT_status Report(const ChainOutcome& outcome, std::int32_t* id) {
    *id = outcome.id;
    // The id is stored before the status is returned and whatever that status is, so a caller must
    // look at the status first: after a failure the same variable names the member at fault, not a
    // new chain.
    return Code(outcome.status);
}

}  // namespace

extern "C" {

// Makes a chain from count chart ids and their mapping. The new id or the faulty member's id comes
// back through chain_id, as Report describes.
CHT_status CHT_MakeChain(int32_t count, const ChartId* ids, const int16_t* mapping,
                         ChainId* chain_id) {
    constexpr const char* kName = "CHT_MakeChain";
    // The pointers are tested before the -1 below is stored through chain_id. That -1 stands
    // whenever Report is not reached, for example when no library is current.
    if (!RequireArguments(kName, {{chain_id, "chain_id"}, {ids, "ids"}, {mapping, "mapping"}}))
        return NullPointerStatus();
    *chain_id = -1;
    return Guarded([&] {
        return OnCurrentLibrary([&](ChartCollection& collection) {
            return Report(collection.MakeChain(count, ids, mapping), chain_id);
        });
    });
}

CHT_status CHT_EvaluateChain(ChainId id, double input, const double* second_inputs, double* y,
                             int16_t* codes, char* buff, int16_t* buff_len) {
    constexpr const char* kName = "CHT_EvaluateChain";
    // The checks run left to right and stop at the first that fails, so the chain is not looked up
    // unless the answer, the second inputs and the text buffer are all there.
    if (!RequireOutputs(kName, {{y, "y"}}) ||
        !RequireArguments(kName, {{second_inputs, "second_inputs"}}) ||
        !RequireBuffer(buff, buff_len, kName)) {
        return NullPointerStatus();
    }
    return Guarded([&] {
        return OnChain(id, [&](const Chain& chain) {
            // The order of nesting matters: RelayFailureText works with the chain's own code, and
            // only its result is reduced to success or failure for the caller.
            return SuccessUnlessFailed(
                RelayFailureText(buff, buff_len, [&](std::ostream& messages) {
                    return chain.Evaluate(input, second_inputs, y, codes, messages);
                }));
        });
    });
}

// Works as CHT_MakeChain does but stores no -1 first: if Report is not reached, hyper_chain_id
// keeps what the caller had in it.
CHT_status CHT_CreateHyperChain(int32_t count, const HyperChartId* hyper_chart_ids,
                                const int16_t* mapping_flags, HyperChainId* hyper_chain_id) {
    constexpr const char* kName = "CHT_CreateHyperChain";
    if (!RequireArguments(kName, {{hyper_chain_id, "hyper_chain_id"},
                                  {hyper_chart_ids, "hyper_chart_ids"},
                                  {mapping_flags, "mapping_flags"}}))
        return NullPointerStatus();
    return Guarded([&] {
        return OnCurrentLibrary([&](ChartCollection& collection) {
            // The disagreement's text stays inside: this export has no buffer.
            return Report(collection.CreateHyperChain(count, hyper_chart_ids, mapping_flags),
                          hyper_chain_id);
        });
    });
}

// Hands back only a status and a text for the point (a, b, c, d). The axis ends themselves are
// read with CHT_GetHyperChainAxesValues. The chain is taken as non-const here, while that reader
// takes it as const.
CHT_status CHT_GetHyperChainAxes(HyperChainId id, double a, double b, double c, double d,
                                 char* err_msg_buffer, int16_t* err_msg_buffer_len) {
    if (!RequireBuffer(err_msg_buffer, err_msg_buffer_len, "CHT_GetHyperChainAxes")) {
        return NullPointerStatus();
    }
    return Guarded([&] {
        return OnHyperChain(id, [&](HyperChain& hyperChain) {
            // As in CHT_EvaluateChain, the text is relayed under the original code before warnings
            // are turned into success.
            return SuccessUnlessFailed(RelayFailureText(
                err_msg_buffer, err_msg_buffer_len,
                [&](std::ostream& messages) { return hyperChain.GetAxes(a, b, c, d, messages); }));
        });
    });
}

// All eight pointers are optional, so there is no pointer check and a caller may ask for a single
// end of one axis. Once the id is found the answer is success.
CHT_status CHT_GetHyperChainAxesValues(HyperChainId id, double* a_lower, double* a_upper,
                                       double* b_lower, double* b_upper, double* c_lower,
                                       double* c_upper, double* d_lower, double* d_upper) {
    return Guarded([&] {
        return OnHyperChain(id, [&](const HyperChain& hyperChain) {
            StoreIfWanted(a_lower, hyperChain.GetLower(HyperAxis::kA));
            StoreIfWanted(a_upper, hyperChain.GetUpper(HyperAxis::kA));
            StoreIfWanted(b_lower, hyperChain.GetLower(HyperAxis::kB));
            StoreIfWanted(b_upper, hyperChain.GetUpper(HyperAxis::kB));
            StoreIfWanted(c_lower, hyperChain.GetLower(HyperAxis::kC));
            StoreIfWanted(c_upper, hyperChain.GetUpper(HyperAxis::kC));
            StoreIfWanted(d_lower, hyperChain.GetLower(HyperAxis::kD));
            StoreIfWanted(d_upper, hyperChain.GetUpper(HyperAxis::kD));
            return Code(ChartStatus::kSuccess);
        });
    });
}

// Evaluates one stage and returns its code as it is, so a positive code does reach the caller
// here, unlike in CHT_GetHyperChainAxes. There is no buffer, hence no text.
CHT_status CHT_HyperChainEvaluateY(HyperChainId id, int32_t stage, double first_input,
                                   double second_input) {
    return Guarded([&] {
        return OnHyperChain(id, [&](HyperChain& hyperChain) {
            return Code(hyperChain.EvaluateY(stage, first_input, second_input));
        });
    });
}

CHT_status CHT_GetHyperChainIntermediateValues(HyperChainId id, int32_t corner, double* x_input,
                                               double* z_input, double* a, double* b, double* c,
                                               double* d, double** answer, double** second,
                                               int16_t* status, char* buffer, int16_t* length) {
    // The pointers go to the hyper-chain as given, with no check at this level.
    return Guarded([&] {
        return OnHyperChain(id, [&](HyperChain& hyperChain) {
            std::string message;
            // The text is collected in a local string rather than a stream, because it is to be
            // copied on success as well, which RelayFailureText is not used for.
            const ChartStatus result = hyperChain.GetIntermediateValues(
                corner, x_input, z_input, a, b, c, d, answer, second, status, &message);
            // The corner's own text, whatever the result.
            if (!message.empty() && buffer != nullptr && length != nullptr) {
                chartlib::CopyWrappedToBuffer(buffer, length, message);
            }
            return Code(result);
        });
    });
}

// Interpolate takes no arguments, so its answer rests wholly on what the hyper-chain already holds
// from earlier calls. It gives no status of its own: a chain that is found answers success.
CHT_status CHT_HyperChainInterpolate(HyperChainId id, double* result) {
    if (!RequireOutputs("CHT_HyperChainInterpolate", {{result, "result"}}))
        return NullPointerStatus();
    return Guarded([&] {
        return OnHyperChain(id, [&](const HyperChain& hyperChain) {
            *result = hyperChain.Interpolate();
            return Code(ChartStatus::kSuccess);
        });
    });
}

}  // extern "C"
