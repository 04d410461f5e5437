// Resource ids of Fannulo.
#pragma once
