// Resource ids of Pellarin.
#pragma once
