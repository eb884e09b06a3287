#pragma once
// Binds a test double to a process-wide service while the binding lives, then binds again what
// was bound before: a double bound inside the scope of another hands the service back to the
// outer one, not to the default. `bind` is the service's bind function, which returns the
// binding it replaces.

template <class Service, Service* (*bind)(Service*)> class ServiceBinding {
public:
    explicit ServiceBinding(Service* bound) : previous_(bind(bound)) {}
    ~ServiceBinding() { bind(previous_); }
    ServiceBinding(const ServiceBinding&) = delete;
    ServiceBinding& operator=(const ServiceBinding&) = delete;

private:
    Service* previous_;
};
