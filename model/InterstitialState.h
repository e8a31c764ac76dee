#pragma once
// The advert flags that the battle sets and the advert controller (InterstitialIntegration, which shows
// them under the same names) reads, kept here so that the battle needs nothing above it.
//   AllowShowInterstitial  set after every won or lost battle of the level flow: the next set-up of the
//                          advert controller makes one show request, then clears it
//   ShowingInterstitial    the last show request was a fourth one (a show was attempted)
namespace kestrune {

struct InterstitialState {
    inline static bool AllowShowInterstitial = false;
    inline static bool ShowingInterstitial = false;
};

}  // namespace kestrune
