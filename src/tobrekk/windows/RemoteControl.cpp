/*
 * Makes each channel's single instance on first use and instantiates channels 0 to 3 and 5.
 */
#include "tobrekk/windows/RemoteControl.h"

template <int N>
CRemoteControl<N>& CRemoteControl<N>::Object() {
  static CRemoteControl instance;
  return instance;
}

template class CRemoteControl<0>;
template class CRemoteControl<1>;
template class CRemoteControl<2>;
template class CRemoteControl<3>;
template class CRemoteControl<5>;
