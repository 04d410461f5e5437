// Resource ids of Tobrekk.
#pragma once
