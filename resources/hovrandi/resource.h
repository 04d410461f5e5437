// Resource ids of Hovrandi.
#pragma once
